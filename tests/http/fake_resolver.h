#pragma once

namespace vantrel::test {

// A program that links fake_resolver.cpp resolves host names through it instead of the C
// library, so name lookups can be slow or fail without a name server:
// - a name ending in ".slow.test" takes until ReleaseSlowLookups() (3 s at most) and then
//   does not exist;
// - a name ending in ".unknown.test" does not exist;
// - every other name goes to the C library.
void ReleaseSlowLookups();

}  // namespace vantrel::test
