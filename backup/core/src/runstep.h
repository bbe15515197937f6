#pragma once
// One statement of a run under the library's file-error routine: Retry runs
// it again from its beginning, Ignore goes on after it, give up ends the
// run; the user's abort (2200) ends it too. An error the routine does not
// know goes to the caller.

#include <ostavik/library.h>
#include <ostavik/setformat.h>

#include <dao/error.h>

#include <exception>
#include <filesystem>
#include <functional>

namespace kd::backup::detail {

enum class StepEnd { Done, Ignored, GaveUp, Aborted };

template <class F>
StepEnd runStep(F&& f)
{
    for (;;) {
        int number = 0;
        std::string file;
        std::exception_ptr raised;
        try {
            f();
            return StepEnd::Done;
        } catch (const dao::Error& e) {
            if (e.number() == errc::UserAbort) return StepEnd::Aborted;
            number = fileErrorNumber(e);
            file = fileErrorPath(e);
            raised = std::current_exception();
        } catch (const std::filesystem::filesystem_error& e) {
            number = fileErrorNumber(e);
            file = fileErrorPath(e);
            raised = std::current_exception();
        }
        const int answer = reportFileError(number, file);
        if (answer == 0) continue;
        if (answer == 1) return StepEnd::Ignored;
        if (answer == 2) return StepEnd::GaveUp;
        std::rethrow_exception(raised);
    }
}

[[noreturn]] inline void userAbort() { throw dao::Error(errc::UserAbort, "Ostavik", "user error"); }

// The first `n` bytes of a file ("" when it cannot be read).
std::string leadingBytes(const std::filesystem::path& file, std::size_t n);
bool isDataFile(const std::filesystem::path& file);
// A file of the earlier program's database engine (Jet or ACE).
bool isJetFile(const std::filesystem::path& file);
// "*" and "?" against a name, without regard to case.
bool wildcardMatch(const std::string& pattern, const std::string& name);
std::string upperText(std::string s);
// Copies a file whole, in pieces of kPiece; a failed read or write raises
// the file-system error that caused it (ENOSPC for a full disk), naming `to`.
void copyFileChecked(const std::filesystem::path& from, const std::filesystem::path& to);
// The write those copies make; a test puts a medium that fills up in its
// place where it cannot mount a small one. Returns the one it replaces.
using MediumWrite = std::function<long(int fd, const void* data, std::size_t size)>;
MediumWrite setMediumWrite(MediumWrite write);
long mediumWrite(int fd, const void* data, std::size_t size);

}  // namespace kd::backup::detail
