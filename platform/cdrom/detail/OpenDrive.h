#pragma once
// A drive behind a handle: its mutex serialises every call on the handle, and it keeps the disc it last opened
// until the medium changes. An image is looked at again only when its files may have changed: a rip reads the
// disc tens of thousands of times.
#include "platform/cdrom/CdRecords.h"
#include "platform/cdrom/detail/Disc.h"
#include "platform/cdrom/detail/DiscLayout.h"
#include "platform/cdrom/detail/Drive.h"
#include "platform/cdrom/detail/ImageFileWatch.h"

#include <memory>
#include <mutex>
#include <optional>

namespace platform::cdrom::detail {

class OpenDrive {
  public:
    explicit OpenDrive(Drive drive);

    std::mutex& mutex();
    // Opens the medium afresh; null when the drive holds no readable disc. Call with the mutex held.
    const DiscLayout* reload();
    // The opened disc, reopened when the medium has changed since; null when there is none. Call with the mutex held.
    const DiscLayout* current();
    // Valid while current() or reload() answered non-null. Call with the mutex held.
    CdIo_t* cdio() const;
    // Changes each time a look finds another medium than the one before (none counts as one), so that equal
    // answers around a run of reads mean the reads all came from one disc. Call current() first, with the mutex
    // held.
    DWORD mediumSerial() const;

  private:
    bool mediaMayHaveChanged();
    void noteMedium(std::optional<MediaIdentity> media);

    Drive drive_;
    std::unique_ptr<ImageFileWatch> watch_;  // images only
    std::mutex mutex_;
    CdioPtr disc_;
    std::optional<MediaIdentity> media_;
    DWORD mediumSerial_ = 1;
    std::optional<DiscLayout> layout_;
};

}  // namespace platform::cdrom::detail
