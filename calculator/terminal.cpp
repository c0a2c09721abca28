// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal the program was started from: its arguments as typed and its two output streams.
#include "terminal.h"

#include <QByteArray>
#include <QString>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

// Writes all of `bytes` to `stream` and says whether they arrived.
bool WriteBytes(const QByteArray& bytes, std::FILE* stream)
{
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) == std::size_t(bytes.size());
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

} // namespace

#ifdef Q_OS_WIN

namespace {

bool WriteToConsole(HANDLE console, const QString& text)
{
    const auto* characters = reinterpret_cast<const wchar_t*>(text.utf16());
    DWORD left = DWORD(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, characters, left, &written, nullptr) || written == 0)
            return false;
        characters += written;
        left -= written;
    }
    return true;
}

// The console of the program that started this one, as long as this one lives; none when that is no console
// program (a shortcut, Explorer) or when this program has its own.
HANDLE CallersConsole()
{
    static HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

} // namespace

QStringList ProgramArguments(int, char*[])
{
    QStringList arguments;
    int count = 0;
    if (wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
    return arguments;
}

bool WriteToTerminal(const QString& text, std::FILE* stream)
{
    if (text.isEmpty())
        return true;
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return WriteToConsole(handle, text);
    // A file or a pipe: the C library's text mode turns each line end into the system's.
    if (handle && handle != INVALID_HANDLE_VALUE)
        return WriteBytes(text.toUtf8(), stream);
    if (const HANDLE console = CallersConsole(); console != INVALID_HANDLE_VALUE)
        return WriteToConsole(console, text);
    // Started without any console, as from a shortcut with an option: the text is shown, not lost.
    const UINT icon = stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION;
    return MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Stovrin", MB_OK | icon) != 0;
}

#else

QStringList ProgramArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool WriteToTerminal(const QString& text, std::FILE* stream)
{
    return WriteBytes(text.toLocal8Bit(), stream);
}

#endif
