#pragma once
// The speech-compression job: one step of a compression run, the Finch encoder (its frame lines turned into
// WM_KELM_PROGRESS records), the Lark encoder or the resampler (both without progress of their own, their
// standard error kept as the reason of a failure), with the end of each step posted as PI_KELM_DONE.
#include <cstdint>
#include <string>

#include "trackmill/app/jobs/ChildProcessJob.h"
#include "trackmill/app/jobs/KelmJobMode.h"

class TKelmEncodeProcess : public TChildProcessJob {
  public:
    // Program and leading options, words separated by blanks: "finchenc 16", "teskenc rc.txt 2", "rs -r 8000 ".
    std::string FCommandPrefix;
    TKelmJobMode FMode = jmLarkEncode;

  protected:
    // Every step has pipes: the Finch encoder's output is its progress, the others' standard error their reason.
    bool UsesPipes() const override { return true; }
    // A resampling step writes a temporary copy of its own, replaced without a question.
    bool AsksBeforeOverwrite() const override { return FMode != jmResample; }
    bool ChecksOutputInUse() const override { return false; }
    TCommand BuildCommand(const std::string& output) const override;
    std::int64_t SoundlessOutputBytes() const override;
    void ResetProgress() override;
    // The encoder's "Total Frame : n" line, then one "Frame : i" line per frame.
    void ParseOutput(const std::string& chunk) override;
    std::int32_t FinishedMarker() const override;
    win::UINT ProgressMessage() const override;
    std::string StartErrorText() const override;
    // The Lark encoder and the resampler say why they failed on standard error, in one line.
    std::string ChildReason() const override;
    // The resampled copy is the program's own file under a name a user might give one: it is put on record first.
    void OutputWhole(const files::TemporaryOutput& output) override;

  private:
    // Frames the encoder announced; 0 until it has.
    std::int64_t FTotalFrames = 0;
    // The last frame number taken as progress.
    std::int64_t FLastFrame = 0;
};
