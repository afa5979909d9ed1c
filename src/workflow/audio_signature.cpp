/*
 * Treats bytes as audio whenever AudioFormatOf recognises any format in them.
 */
#include "workflow/audio_signature.h"

#include "workflow/audio_format.h"

namespace vantrel {

bool StartsLikeAudio(std::string_view firstBytes) {
    return AudioFormatOf(firstBytes) != AudioFormat::kNone;
}

}  // namespace vantrel
