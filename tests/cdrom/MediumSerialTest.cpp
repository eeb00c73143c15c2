// The medium serial: steady while the same image stays in the drive, whoever reads it, and new each time its files
// are cut, replaced, removed or put back.
#include "CueImage.h"
#include "DiscLayouts.h"
#include "DriveAt.h"
#include "ImageDrives.h"
#include "TrackBuffer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include "platform/cdrom/CdAudio.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::cdrom;
using cdrom_test::CueImage;

namespace {

class MediumSerialTest : public ::testing::Test {
  protected:
    testsupport::ScratchFolder folder;
    CueImage image = CueImage::Write(folder.path(), "disc", cdrom_test::PlainDisc());
    cdrom_test::ImageDrives drives{{image.cuePath()}};
    HCDROM handle = OpenDriveAt(0);

    ~MediumSerialTest() override { CloseCDHandle(handle); }

    bool ReadsSector(int sector) {
        TrackBuffer buffer(1);
        buffer->startFrame = static_cast<DWORD>(sector);
        buffer->numFrames = 1;
        return ReadCDAudioLBA(handle, buffer.get()) == 1;
    }
};

}  // namespace

TEST_F(MediumSerialTest, StaysWhileTheSameImageIsReadFromAnyHandle) {
    const DWORD serial = GetMediumSerial(handle);
    EXPECT_NE(serial, 0u);
    ASSERT_TRUE(ReadsSector(10));
    TTableOfContents toc;
    ASSERT_EQ(ReadTOC(handle, &toc), 1u);
    const HCDROM other = OpenDriveAt(0);
    ASSERT_EQ(ReadTOC(other, &toc), 1u);
    ASSERT_TRUE(ReadsSector(50));
    EXPECT_EQ(GetMediumSerial(handle), serial);
    CloseCDHandle(other);
    EXPECT_EQ(GetMediumSerial(other), 0u);
    EXPECT_EQ(GetMediumSerial(0), 0u);
}

TEST_F(MediumSerialTest, ChangesWithEveryChangeOfTheImagesFiles) {
    std::set<DWORD> seen{GetMediumSerial(handle)};
    const std::vector<std::uint8_t> bin = testsupport::readFileBytes(image.binPath());
    const auto expectNew = [&](const char* what) { EXPECT_TRUE(seen.insert(GetMediumSerial(handle)).second) << what; };
    // Cut short behind the sectors read next: they are still there, but from another medium.
    std::filesystem::resize_file(image.binPath(), 50 * AUDIO_SECTOR_BYTES);
    expectNew("cut");
    EXPECT_TRUE(ReadsSector(10));
    // The same bytes again, landing by a rename as a copy does.
    testsupport::writeFileBytes(folder.file("landing"), bin);
    std::filesystem::rename(folder.file("landing"), image.binPath());
    expectNew("replaced");
    std::filesystem::remove(image.binPath());
    expectNew("removed");
    EXPECT_FALSE(ReadsSector(10));
    testsupport::writeFileBytes(image.binPath(), bin);
    expectNew("put back");
    EXPECT_TRUE(ReadsSector(10));
    const DWORD last = GetMediumSerial(handle);
    EXPECT_EQ(GetMediumSerial(handle), last);
}
