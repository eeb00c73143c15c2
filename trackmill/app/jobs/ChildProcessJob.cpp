#include "trackmill/app/jobs/ChildProcessJob.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/framework/FileSystem.h"
#include "platform/framework/StringRoutines.h"
#include "platform/process/PipeCreationError.h"
#include "platform/process/ProgramLookup.h"
#include "platform/win/SystemErrorText.h"
#include "soundfile/SameFile.h"
#include "trackmill/app/jobs/ChildReasonText.h"
#include "trackmill/app/jobs/FileInUse.h"
#include "trackmill/app/jobs/JobRun.h"
#include "trackmill/app/jobs/JobThread.h"
#include "trackmill/app/jobs/OutputLines.h"
#include "trackmill/app/jobs/OverwriteQuestion.h"
#include "trackmill/app/jobs/ProcessInfo.h"
#include "trackmill/app/jobs/RaiseLastError.h"
#include "trackmill/app/jobs/SourceFileProblem.h"

using platform::process::StandardStream;

namespace {

const char* PipeCreationText(StandardStream stream) {
    switch (stream) {
        case StandardStream::Input:
            return "Error on STDIN pipe creation : ";
        case StandardStream::Output:
            return "Error on STDOUT pipe creation : ";
        case StandardStream::Error:
            break;
    }
    return "Error on STDERR pipe creation : ";
}

std::string EndText(const std::string& program, std::optional<int> exitCode) {
    if (!exitCode) return program + "异常终止，未完成的文件已删除。";
    return program + "以退出码" + std::to_string(*exitCode) + "结束，未完成的文件已删除。";
}

// The temporary's own name may be shorter than the output's: a name the folder cannot hold is found out here,
// not when the finished work is to be renamed.
void RequireNameFits(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest > 0 && target.filename().string().size() > static_cast<std::size_t>(longest))
        throw std::system_error(ENAMETOOLONG, std::generic_category());
}

// A child's last word may not fill a box: only this much of its standard error is kept.
constexpr std::size_t KeptErrorBytes = 4096;

std::int64_t FileBytes(const std::string& path) {
    struct stat entry {};
    return stat(path.c_str(), &entry) == 0 ? static_cast<std::int64_t>(entry.st_size) : -1;
}

// No block left for an ordinary user on the file system that holds path.
bool FileSystemFull(const std::string& path) {
    struct statvfs space {};
    return statvfs(path.c_str(), &space) == 0 && space.f_bavail == 0;
}

}  // namespace

TChildProcessJob::TChildProcessJob() = default;

TChildProcessJob::~TChildProcessJob() {
    Stop(0);
    ReleaseRun();
}

void TChildProcessJob::Start() {
    ReleaseRun();
    // Told as what it is before anything runs: the child would only fail on it, and its failure would be read as
    // bad settings.
    if (const std::string problem = SourceFileProblem(FSourceFile); !problem.empty()) {
        PostFinished(JOB_SOURCE_UNREADABLE, NO_EXIT_CODE, "无法打开文件" + FSourceFile + "：" + problem);
        return;
    }
    if (soundfile::isSameFile(FSourceFile, FDestFile)) {
        PostFinished(JOB_OUTPUT_IN_USE);
        return;
    }
    if (AsksBeforeOverwrite() && framework::FileExists(FDestFile)) {
        if (!ConfirmOverwrite("文件" + FDestFile + "已经存在，要覆盖它吗？")) {
            PostFinished(JOB_OVERWRITE_DECLINED);
            return;
        }
        if (ChecksOutputInUse() && IsFileInUse(FDestFile)) {
            PostFinished(JOB_OUTPUT_IN_USE);
            return;
        }
    }
    auto run = std::make_shared<TJobRun>();
    if (UsesPipes()) {
        try {
            run->Child.createPipes();
        } catch (const platform::process::PipeCreationError& error) {
            RaiseLastError(PipeCreationText(error.stream()), error.code().value());
        }
    }
    try {
        RequireNameFits(FDestFile);
        FOutput.emplace(FDestFile);
    } catch (const std::system_error& error) {
        run->Child.closePipes();
        PostFinished(JOB_OUTPUT_UNWRITABLE, NO_EXIT_CODE,
                     "无法创建文件" + FDestFile + "：" + win::SystemErrorText(error.code().value()));
        return;
    }
    const TCommand command = BuildCommand(FOutput->path());
    FCommandLine = command.Text;
    FProgramName =
        command.Arguments.empty() ? std::string() : platform::process::programName(command.Arguments.front());
    FErrorTail.clear();
    ResetProgress();
    try {
        run->Child.start(command.Arguments, command.WorkingDirectory);
    } catch (const std::system_error& error) {
        run->Child.closePipes();
        FOutput.reset();
        RaiseLastError(StartErrorText(), error.code().value());
    }
    FStartTime = std::chrono::steady_clock::now();
    run->Job = this;
    FRun = run;
    TJobThread::Launch(std::move(run));
}

void TChildProcessJob::Stop(std::uint32_t) {
    // A signal ends the child here; the exit code it would have had is not observable by anyone.
    if (!FRunning) return;
    FRunning = false;
    if (FRun) {
        FRun->Child.closePipes();
        // A child stopped now may still write for a moment; what it writes goes to the removed temporary's data.
        // One that had already ended on its own has finished its output, which is kept when it is whole.
        std::string cause;
        if (!FRun->Child.stop()) KeepOutput(FRun->Child.exitCode(), cause);
    }
    ReleaseRun();
}

void TChildProcessJob::ReleaseRun() {
    FOutput.reset();
    if (!FRun) return;
    FRun->Job = nullptr;
    FRun->Cancelled = true;
    FRun.reset();
}

void TChildProcessJob::PostFinished(std::int32_t Status, std::int32_t ExitCode, const std::string& Cause) {
    PostFinishedInfo(Status, ExitCode, false, Cause);
}

void TChildProcessJob::PostFinishedInfo(std::int32_t status, std::int32_t exitCode, bool outputComplete,
                                        const std::string& cause) {
    auto info = std::make_unique<TProcessInfo>();
    info->Percent = FinishedMarker();
    info->Status = status;
    info->ExitCode = exitCode;
    info->OutputComplete = outputComplete;
    info->Cause = cause;
    win::PostOwnedMessage(FNotifyWindow, ProgressMessage(), 0, std::move(info));
}

void TChildProcessJob::ReadPipe(StandardStream stream) {
    if (!FRun) return;
    std::string chunk;
    try {
        chunk = ReadChunk(*FRun, stream);
    } catch (const std::system_error&) {
        // The pipe is given up, not the job: closed, so that a child still writing to it is not left blocked
        // on a full pipe, and the job's end still comes when the child ends.
        FRun->Child.closePipe(stream);
        return;
    }
    if (stream == StandardStream::Error) {
        FErrorTail += chunk;
        if (FErrorTail.size() > KeptErrorBytes) {
            std::size_t cut = FErrorTail.size() - KeptErrorBytes;
            // Not inside a character: the kept text stays UTF-8.
            while (cut < FErrorTail.size() && (static_cast<unsigned char>(FErrorTail[cut]) & 0xC0) == 0x80) ++cut;
            FErrorTail.erase(0, cut);
        }
    }
    ParseOutput(chunk);
}

std::string TChildProcessJob::LastErrorLine() const {
    const std::vector<std::string> lines = OutputLines(FErrorTail);
    return lines.empty() ? std::string() : framework::Trim(lines.back());
}

std::string TChildProcessJob::ReadChunk(TJobRun& run, StandardStream stream) {
    return run.Child.read(stream, run.BytesAvailable);
}

void TChildProcessJob::ProcessFinished() {
    std::optional<int> exitCode;
    if (FRun) {
        FRun->Child.closePipes();
        exitCode = FRun->Child.exitCode();
    }
    std::string cause;
    const bool complete = KeepOutput(exitCode, cause);
    ReleaseRun();
    PostFinishedInfo(JOB_CHILD_ENDED, exitCode.value_or(NO_EXIT_CODE), complete, cause);
}

bool TChildProcessJob::KeepOutput(std::optional<int> exitCode, std::string& cause) {
    if (!FOutput) return false;
    // A child that wrote progress and then met a full disk, or was killed, has left a cut file: only its exit
    // status tells, or, from a child that goes on past failed writes, the file itself.
    if (exitCode != 0) {
        cause = EndText(FProgramName, exitCode);
    } else if (FileBytes(FOutput->path()) <= SoundlessOutputBytes()) {
        cause = FProgramName + "没有写出任何声音。";
        return false;
    } else if (OutputCut(FOutput->path())) {
        cause = FProgramName + "写出的文件不完整，已删除。";
    } else {
        OutputWhole(*FOutput);
        if (FOutput->commit()) return true;
        cause = "无法将结果保存为" + FDestFile + "：" + win::SystemErrorText(errno);
        return false;
    }
    if (const std::string reason = ChildReason(); !reason.empty())
        cause += "\r\n" + ChildReasonText(reason);
    else if (FileSystemFull(FOutput->path()))
        // A child that does not say why it failed has met the full disk its output now fills.
        cause += "\r\n" + win::SystemErrorText(ENOSPC);
    return false;
}

bool TChildProcessJob::ConfirmOverwrite(const std::string& question) { return AskOverwrite(question); }

void TChildProcessJob::PostProgress(std::unique_ptr<TProcessInfo> info) const {
    if (info->Percent >= 1 && info->Percent <= 100)
        win::PostOwnedMessage(FNotifyWindow, ProgressMessage(), 0, std::move(info));
}
