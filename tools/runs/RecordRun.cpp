// Turns the keys a recording build of the game wrote (see
// tools/runs/PassRecorder.h) into a finished recorded run: the settings
// the options dialog kept in the settings file, then a playback through the
// real main loop on the headless platform for the outcome and the checks.
//
//   grottix_record_run RECORDING --out FILE [--settings FOLDER]
//   grottix_record_run RUN --out FILE --refresh
//
// FOLDER holds Grottix.ini (default ~/.local/share/Grottix). When the cave was
// finished, the run ends with the pass that finished it. --refresh keeps the
// run's own settings and comments and writes its outcome, checks and trace
// afresh, for a run file of an older format or after a meant change of play.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/Settings.h"
#include "tools/runs/GameSnapshot.h"
#include "tools/runs/Playback.h"

int main(int argc, char** argv)
{
    std::string recording, out, folder;
    bool refresh = false;
    if (const char* home = getenv("HOME")) folder = std::string(home) + "/.local/share/Grottix";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--settings" && i + 1 < argc) folder = argv[++i];
        else if (arg == "--refresh") refresh = true;
        else if (recording.empty() && arg[0] != '-') recording = arg;
        else {
            fprintf(stderr, "usage: grottix_record_run RECORDING --out FILE [--settings FOLDER]\n");
            return 2;
        }
    }
    if (recording.empty() || out.empty()) {
        fprintf(stderr, "usage: grottix_record_run RECORDING --out FILE [--settings FOLDER]\n");
        return 2;
    }

    RecordedRun run;
    std::string error;
    if (!ReadRunFile(recording, run, error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    RunSettings& s = run.settings;
    if (!refresh) {
        GameSettingsRecord settings = GameSettings;
        SetSettingsFolder(folder.c_str());
        ReadSettings(settings);
        s.screen = settings.screenIndex;
        s.players = settings.playersIndex + 1;
        s.rules = settings.rulesIndex;
        s.cave = settings.levelNumber + 1;
        s.boulderSpeedIndex = settings.boulderSpeedIndex;
        s.worldSpeedIndex = settings.worldSpeedIndex;
        s.trainer = settings.trainerMode;
    }
    srand(run.seed);
    run.firstRand = static_cast<uint32_t>(rand());

    const PlaybackOutcome outcome = PlayBack(run);
    if (outcome.completed) run.keys.resize(static_cast<size_t>(outcome.lastPlayPass + 1));
    run.passes = outcome.lastPlayPass;
    run.score = outcome.score;
    run.timeLeft = outcome.timeLeft;
    run.lives = outcome.lives;
    run.checks = outcome.checks;
    if (run.keys.empty()) {
        fprintf(stderr, "%s holds no passes\n", recording.c_str());
        return 1;
    }
    run.checks.resize((run.keys.size() - 1) / static_cast<size_t>(run.checkEvery) + 1);
    run.trace = outcome.trace;
    run.trace.resize(run.keys.size());
    char comment[160];
    snprintf(comment, sizeof comment, "Cave %d, %s rules, %d player%s: played by hand%s", s.cave,
             s.rules ? "extended" : "normal", s.players, s.players > 1 ? "s" : "",
             outcome.completed ? "" : " (the cave was not finished)");
    if (!refresh) run.comments = {comment};
    if (!WriteRunFile(out, run)) {
        fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    fprintf(stderr, "%s: cave %d %s after %d passes, score %u, time left %d, %d attempt%s\n", out.c_str(), s.cave,
            outcome.completed ? "finished" : "not finished", outcome.passes, outcome.score, outcome.timeLeft,
            outcome.playEntries, outcome.playEntries == 1 ? "" : "s");
    return outcome.completed ? 0 : 1;
}
