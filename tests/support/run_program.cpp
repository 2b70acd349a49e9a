// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <fstream>
#include <iterator>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {
// The bytes are taken as UTF-8, so non-ASCII arguments and paths widen correctly for the Windows
// wide-character calls.
std::filesystem::path Utf8(const std::string& text) { return std::filesystem::path(std::u8string(text.begin(), text.end())); }

// Reads the whole file in binary; a file that did not open yields an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef _WIN32
// One argument as the C runtime's parser reads it back: quoted, with its quotes and the
// backslashes before them escaped.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are doubled, plus one, only when a quote follows them; otherwise they stay
        // as they are. For example, `a\"b` becomes `a\\\"b`.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // Trailing backslashes are doubled so the closing quote is not escaped: `C:\dir\` becomes
    // `"C:\dir\\"`.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

HANDLE Inheritable(const std::filesystem::path& path, bool write) {
    // The third member makes the handle inheritable, which the child needs because CreateProcessW
    // is called with handle inheritance on.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &attributes, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif
}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& command, const std::filesystem::path& workingFolder,
                      const std::filesystem::path& scratch, std::chrono::seconds timeout) {
    ProgramRun run;
    const std::filesystem::path outPath = scratch / "run.out", errPath = scratch / "run.err";
    // An empty command starts nothing and returns the run as constructed.
    if (command.empty()) return run;
#ifdef _WIN32
    std::wstring line;
    for (const std::string& argument : command) line += (line.empty() ? L"" : L" ") + Quoted(Utf8(argument).wstring());
    HANDLE out = Inheritable(outPath, true), err = Inheritable(errPath, true);
    HANDLE in = Inheritable(L"NUL", false);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring folder = workingFolder.wstring();
    const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                                        &startup, &process);
    // The parent's copies are closed at once; the child keeps its own inherited handles.
    CloseHandle(out);
    CloseHandle(err);
    CloseHandle(in);
    if (started) {
        const DWORD milliseconds = static_cast<DWORD>(std::chrono::milliseconds(timeout).count());
        // The run counts as finished only if the process ends within the timeout.
        run.finished = WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0;
        if (!run.finished) {
            TerminateProcess(process.hProcess, 1);
            // After a kill, the code waits for the process to end, so its output files are
            // complete before they are read below.
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        DWORD code = 0;
        if (run.finished && GetExitCodeProcess(process.hProcess, &code)) run.exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
#else
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        // Any failure to set up the child's files or folder exits with 127 before exec is tried.
        if (out < 0 || err < 0 || in < 0 || chdir(workingFolder.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // execv does not search PATH, so the first argument must be a path to the program.
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child > 0) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        pid_t done = 0;
        // Polls every 5 ms until the child is reaped or the deadline passes.
        while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done == 0) {
            // On a timeout, the child is killed and reaped, and the run is left unfinished.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        } else if (done == child && WIFEXITED(status)) {
            run.finished = true;
            run.exitCode = WEXITSTATUS(status);
        } else if (done == child) {
            run.finished = true;  // ended by a signal: finished, but no exit status
        }
    }
#endif
    // Output is read only after the child has ended, so both files hold everything it wrote.
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    std::error_code error;
    // The error_code overload keeps a missing file from throwing.
    std::filesystem::remove(outPath, error);
    std::filesystem::remove(errPath, error);
    return run;
}
