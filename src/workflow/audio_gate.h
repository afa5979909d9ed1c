#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantrel {

// Stands between a media body and its file: holds back the first bytes until they show
// whether the body is audio, so that nothing else reaches the file, and a wrong body is
// refused on its first bytes instead of being downloaded whole.
class AudioGate {
public:
    using Writer = std::function<bool(std::string_view bytes)>;

    explicit AudioGate(Writer write) : write_(std::move(write)) {}

    // Passes the chunk on, or holds it while undecided. False once the body is not audio,
    // or when the writer failed.
    bool Accept(std::string_view chunk);
    // At the end of the body: a body shorter than a signature is judged on what came.
    // False when it is not audio, or when the writer failed.
    bool Finish();

    // The body that follows starts the file anew and is checked again.
    void Restart();
    // Lets the rest of a file through whose start was checked by an earlier body.
    void Open() { state_ = State::kAudio; }

    bool refused() const { return state_ == State::kNotAudio; }

private:
    enum class State { kUndecided, kAudio, kNotAudio };
    bool Decide();

    Writer write_;
    State state_ = State::kUndecided;
    std::string held_;
};

}  // namespace vantrel
