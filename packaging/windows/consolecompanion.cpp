// SPDX-License-Identifier: GPL-3.0-or-later
// stovrin.com, the console companion of stovrin.exe: starts the program beside it with the same arguments and
// waits for it, so that a command prompt, which does not wait for a windowed program, shows the program's answers
// before its next prompt and gets its exit code. The command interpreter finds it first, as .COM comes before .EXE.
#include <windows.h>

#include <string>

namespace {

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

void Complain(const std::wstring& text)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (IsConsole(error)) {
        WriteConsoleW(error, text.data(), DWORD(text.size()), &written, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    WriteFile(error, bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

// This file's folder, with its closing backslash.
std::wstring OwnFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The command line after the name this program was called by, as typed: the name ends at the first space or tab
// outside quotes, as Windows reads it.
const wchar_t* ArgumentsAsTyped(const wchar_t* line)
{
    bool quoted = false;
    for (; *line; ++line) {
        if (*line == L'"')
            quoted = !quoted;
        else if (!quoted && (*line == L' ' || *line == L'\t'))
            break;
    }
    return line;
}

// The program gets this one's standard handles, the console's as well: a windowed program is given none of its
// own, and writes to these (a console, a file, a pipe) as it would to a console program's.
HANDLE HandedOn(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

} // namespace

int main()
{
    const std::wstring program = OwnFolder() + L"stovrin.exe";
    std::wstring commandLine = L"\"" + program + L"\"" + ArgumentsAsTyped(GetCommandLineW());

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = HandedOn(STD_INPUT_HANDLE);
    startup.hStdOutput = HandedOn(STD_OUTPUT_HANDLE);
    startup.hStdError = HandedOn(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started)) {
        Complain(L"stovrin: " + program + L" lässt sich nicht starten (Windows-Fehler "
                 + std::to_wstring(GetLastError()) + L")\r\n");
        return 1;
    }
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hProcess);
    return int(exitCode);
}
