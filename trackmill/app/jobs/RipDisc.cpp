#include "trackmill/app/jobs/RipDisc.h"

#include <cstring>

bool TRipDisc::IsStill(platform::cdrom::DWORD medium, const platform::cdrom::TTableOfContents& toc) const {
    // The library fills every byte of the record, unused entries with zeros, so equal discs give equal bytes.
    return medium == Medium && std::memcmp(&toc, &Toc, sizeof toc) == 0;
}
