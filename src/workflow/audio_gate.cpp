/*
 * Holds a body's first bytes until kAudioSignatureBytes arrive or Finish is called; Decide then
 * writes all held bytes and passes later chunks straight on, or refuses everything.
 */
#include "workflow/audio_gate.h"

#include "workflow/audio_signature.h"

namespace vantrel {

bool AudioGate::Accept(std::string_view chunk) {
    switch (state_) {
        case State::kAudio:
            return write_(chunk);
        case State::kNotAudio:
            return false;
        case State::kUndecided:
            break;
    }
    held_.append(chunk);
    // E.g. chunks of 5 then 10 bytes: the first is held, the second triggers Decide on all 15.
    return held_.size() < kAudioSignatureBytes || Decide();
}

bool AudioGate::Finish() {
    if (state_ == State::kUndecided) return Decide();
    return state_ == State::kAudio;
}

void AudioGate::Restart() {
    state_ = State::kUndecided;
    held_.clear();
}

bool AudioGate::Decide() {
    const std::string_view firstBytes = std::string_view(held_).substr(0, kAudioSignatureBytes);
    state_ = StartsLikeAudio(firstBytes) ? State::kAudio : State::kNotAudio;
    const bool passed = state_ == State::kAudio && write_(held_);
    held_.clear();
    return passed;
}

}  // namespace vantrel
