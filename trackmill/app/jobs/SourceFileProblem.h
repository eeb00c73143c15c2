#pragma once
#include <string>

// Why a file the user chose cannot be read as a sound source, in the system's words ("文件或目录不存在",
// "是一个目录", "不是普通文件", "没有访问权限"); empty for a regular file that may be read. A FIFO or a device is
// never opened, so nothing waits on one.
std::string SourceFileProblem(const std::string& FileName);
