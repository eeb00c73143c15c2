#include "platform/win/SystemErrorText.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

bool HasLatinLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// errno of an open the user's situation makes fail.
int FailedOpen(const std::string& path, int flags) {
    errno = 0;
    const int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
    return fd >= 0 ? 0 : errno;
}

}  // namespace

TEST(SystemErrorText, WhatAUserMeetsWithFilesIsSaidInChinese) {
    testsupport::ScratchFolder scratch;
    const std::string folder = scratch.path().string();
    const int missing = FailedOpen(folder + "/nosuch/Track1.wav", O_WRONLY | O_CREAT);
    const int directory = FailedOpen(folder, O_WRONLY);
    const int notFolder = FailedOpen("/etc/hostname/Track1.wav", O_WRONLY | O_CREAT);
    const int tooLong = FailedOpen(folder + "/" + std::string(300, 'a'), O_WRONLY | O_CREAT);
    EXPECT_EQ(win::SystemErrorText(missing), "文件或目录不存在");
    EXPECT_EQ(win::SystemErrorText(directory), "是一个目录");
    EXPECT_EQ(win::SystemErrorText(notFolder), "不是目录");
    EXPECT_EQ(win::SystemErrorText(tooLong), "文件名太长");
    for (int error : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, EIO, EBUSY, ETXTBSY, EMFILE, ENFILE})
        EXPECT_FALSE(HasLatinLetters(win::SystemErrorText(error))) << std::strerror(error);
}

TEST(SystemErrorText, TheRestKeepTheLibrarysWords) {
    EXPECT_EQ(win::SystemErrorText(EPIPE), std::strerror(EPIPE));
    EXPECT_EQ(win::SystemErrorText(123456), std::strerror(123456));
}
