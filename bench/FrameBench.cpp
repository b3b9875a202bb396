// The time of one game frame at 1280 x 1024, in attract mode at wave 1 and
// in a two-player game at wave 25, and of the start-up from the program
// entry's first step to the first drawn frame. A frame is timed together
// with glFinish, so the driver's drawing counts too. The sweep of a list of
// dead units needs no window; its time should grow with the list's length.
#include "game/CSdlMorvix.h"
#include "game/GameFixture.h"

#include "SDL.h"
#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>

namespace {

const char kCommandLine[] = "-w1280x1024";
const int kFramesPerSetUp = 50;  // the game is set up afresh after this many

// The program entry's steps up to its main loop; false when a step failed.
bool StartUp(CSdlMorvix& game)
{
    if (!game.InitSdl()) {
        return false;
    }
    char line[sizeof(kCommandLine)];
    std::copy(kCommandLine, kCommandLine + sizeof(kCommandLine), line);
    game.ParseCommandLine(line);
    return game.SetVideoMode();
}

// What the program never does: free the units and shapes, close SDL.
void ShutDown(CSdlMorvix& game)
{
    game.OnExit();
    DeleteEverything(game);
    SDL_Quit();
}

void AttractWave1(CSdlMorvix& game)
{
    game.ShowTitle();
}

void TwoPlayersWave25(CSdlMorvix& game)
{
    game.mWorld.mPlayerCount = 2;
    game.StartGame();
    game.KillAllUnits(game.mEnemies);
    game.mLevel = 24;
    game.NextWave(false);  // 24 + 6 + 4 + 5 = 39 enemies
}

template <void (*SetUp)(CSdlMorvix&)>
void BM_GameFrame(benchmark::State& state)
{
    std::unique_ptr<CSdlMorvix> game(new CSdlMorvix());
    if (!StartUp(*game)) {
        state.SkipWithError("no window");
        return;
    }
    game->OnFrame();  // reads the shapes
    int frames = 0;
    size_t enemies = 0;
    for (auto _ : state) {
        if (frames % kFramesPerSetUp == 0) {
            state.PauseTiming();
            SetUp(*game);
            enemies = game->mEnemies.size();
            state.ResumeTiming();
        }
        game->GameFrame();
        glFinish();
        frames++;
    }
    state.counters["enemies"] = (double)enemies;
    ShutDown(*game);
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<CSdlMorvix> game(new CSdlMorvix());
        if (!StartUp(*game)) {
            state.SkipWithError("no window");
            return;
        }
        game->OnFrame();
        glFinish();
        state.PauseTiming();
        ShutDown(*game);
        state.ResumeTiming();
    }
}

// A list of dead units, every one removed and deleted by one sweep.
void BM_SweepDeadUnits(benchmark::State& state)
{
    CSdlMorvix game;
    std::list<CVectorUnit*> units;
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); i++) {
            CVectorUnit* unit = new CVectorUnit();
            unit->mState = EUNITSTATE_DEAD;
            units.push_back(unit);
        }
        state.ResumeTiming();
        game.RemoveDeadUnits(units);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SweepDeadUnits)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK_TEMPLATE(BM_GameFrame, AttractWave1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GameFrame, TwoPlayersWave25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(MORVIX_DATA_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
