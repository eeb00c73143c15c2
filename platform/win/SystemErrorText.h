#pragma once
// The system's reason for a failed call, in the program's language, as the platform's own message table gives it:
// the errors a user meets with files and folders have a Chinese text; the rest keep the C library's words.
#include <cerrno>
#include <cstring>
#include <string>

namespace win {

// The platform's own number for a file of another kind (a device, a FIFO, a socket) where a regular file is to be
// written: the system has none. Beyond the system's numbers.
inline constexpr int ERROR_NOT_REGULAR_FILE = 0x10001;

inline std::string SystemErrorText(int errorCode) {
    switch (errorCode) {
        case ENOSPC:
            return "磁盘空间不足";
        case EDQUOT:
            return "超出磁盘配额";
        case EACCES:
        case EPERM:
            return "没有访问权限";
        case EROFS:
            return "只读文件系统";
        case EISDIR:
            return "是一个目录";
        case ENOTDIR:
            return "不是目录";
        case ERROR_NOT_REGULAR_FILE:
            return "不是普通文件";
        case ELOOP:
            return "符号链接的层次太多";
        case ENOENT:
            return "文件或目录不存在";
        case ENAMETOOLONG:
            return "文件名太长";
        case EIO:
            return "输入/输出错误";
        case EBUSY:
        case ETXTBSY:
            return "文件正在被使用";
        case EMFILE:
        case ENFILE:
            return "打开的文件太多";
        default:
            break;
    }
    // strerror_r: the reason is asked on worker threads too.
    char buffer[256];
    return strerror_r(errorCode, buffer, sizeof buffer);
}

}  // namespace win
