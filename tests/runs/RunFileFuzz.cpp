// libFuzzer target for the recorded-run reader: the input is a run file.
// Reading must take anything, within a bounded amount of memory (libFuzzer's
// memory limit catches a count the reader trusts). A run it reads must write
// out as a file that reads back as the same run, and writes the same bytes
// again. The target traps on any of these; the sanitizers watch every access.
// Built and run by scripts/fuzz.sh runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "tools/runs/RunFile.h"

namespace {

void Check(bool ok, const char* what)
{
    if (ok) return;
    fprintf(stderr, "run file fuzz: %s\n", what);
    __builtin_trap();
}

std::string Written(const RecordedRun& run)
{
    std::ostringstream out;
    WriteRun(out, run);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RecordedRun run;
    std::string error;
    if (!ReadRun(in, "input", run, error)) {
        Check(error.rfind("input:", 0) == 0, "a refusal that does not name the line");
        return 0;
    }
    Check(run.keys.size() <= MAX_RUN_PASSES && run.trace.size() <= MAX_RUN_PASSES, "more passes than a run has");

    const std::string text = Written(run);
    std::istringstream again(text);
    RecordedRun back;
    Check(ReadRun(again, "written", back, error), "what was written does not read back");
    Check(back.comments == run.comments && back.seed == run.seed && back.clockStart == run.clockStart &&
              back.passMilliseconds == run.passMilliseconds && back.firstRand == run.firstRand &&
              back.passes == run.passes && back.score == run.score && back.timeLeft == run.timeLeft &&
              back.lives == run.lives && back.keys == run.keys && back.checkEvery == run.checkEvery &&
              back.trace == run.trace && back.checks.size() == run.checks.size(),
          "what was written reads back as another run");
    Check(Written(back) == text, "written twice, the bytes differ");
    return 0;
}
