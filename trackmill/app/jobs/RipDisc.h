#pragma once
// The disc a rip began with: its table of contents as the first track's thread read it, which fixes every track's
// place and length for the whole rip, and the medium it was read from. Kept by the rip window across its tracks'
// threads, which run one after the other.
#include "platform/cdrom/CdRecords.h"

struct TRipDisc {
    bool Known = false;  // set by the first track's thread
    platform::cdrom::DWORD Medium = 0;
    platform::cdrom::TTableOfContents Toc{};

    // Whether a table of contents read from the drive, and the medium it came from, are still this disc.
    bool IsStill(platform::cdrom::DWORD medium, const platform::cdrom::TTableOfContents& toc) const;
};
