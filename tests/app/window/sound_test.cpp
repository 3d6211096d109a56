// The window's sound: a looping tune that its source stops goes on for a frame, so that the
// next scene's source of the same tune takes it up without a break; anything else stops.
#include "app/assets/assets.h"
#include "app/window/sound.h"
#include "window_support.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <fstream>

namespace wf {
namespace {

/// A second of a quiet 440 Hz tone as a 16-bit mono WAV file.
void writeTone(const std::string& path) {
    const std::uint32_t rate = 22050, n = rate, bytes = n * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < n; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(1000 * ((i / 25) % 2 ? 1 : -1))));
}

class WindowSound : public ::testing::Test {
  protected:
    void SetUp() override {
        test::useOffscreenWindow();
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
        project.dir = test::tempDir();
        std::filesystem::create_directories(project.dir + "/music");
        writeTone(project.dir + "/music/tune.wav");
        writeTone(project.dir + "/music/other.wav");
        writeTone(project.dir + "/beep.wav");
        store = std::make_unique<assets::AssetStore>(assets::Mixer::Output::Device);
        std::vector<LoadFault> faults;
        ASSERT_TRUE(store->preload(project, faults));
        sound = std::make_unique<play::Sound>(*store);
    }
    void TearDown() override {
        sound.reset();
        store.reset();
        SDL_Quit();
    }
    int playing() const { return Mix_Playing(-1); }

    ProjectDesc project;
    std::unique_ptr<assets::AssetStore> store;
    std::unique_ptr<play::Sound> sound;
    int a = 0, b = 0; // two audio sources, by address
};

TEST_F(WindowSound, TheNextScenesSourceTakesUpTheSameTune) {
    sound->play("music/tune.wav", 1, true, &a);
    ASSERT_EQ(playing(), 1);
    sound->stop(&a); // the scene ends
    sound->endFrame();
    EXPECT_EQ(playing(), 1);                    // still going, between the scenes
    sound->play("music/tune.wav", 1, true, &b); // the next one starts the same tune
    EXPECT_EQ(playing(), 1);
    for (int k = 0; k < 5; ++k)
        sound->endFrame();
    EXPECT_EQ(playing(), 1); // taken up: it plays on
    sound->stop(&b);
    for (int k = 0; k < 3; ++k)
        sound->endFrame();
    EXPECT_EQ(playing(), 0); // nobody took it up
}

TEST_F(WindowSound, OtherTunesEffectsAndRestartsStop) {
    // Another tune in the next scene: the old one stops within the frame after.
    sound->play("music/tune.wav", 1, true, &a);
    sound->stop(&a);
    sound->endFrame();
    sound->play("music/other.wav", 1, true, &b);
    EXPECT_EQ(playing(), 2);
    sound->endFrame();
    EXPECT_EQ(playing(), 1);
    sound->stop(&b);
    sound->endFrame();
    sound->endFrame();
    EXPECT_EQ(playing(), 0);
    // A source that plays its tune again starts it over: one copy, not two.
    sound->play("music/tune.wav", 1, true, &a);
    sound->stop(&a);
    sound->play("music/tune.wav", 1, true, &a);
    EXPECT_EQ(playing(), 1);
    sound->stop(&a);
    sound->endFrame();
    sound->endFrame();
    // Looping effects stop at once.
    sound->play("beep.wav", 1, true, &b);
    sound->stop(&b);
    EXPECT_EQ(playing(), 0);
}

} // namespace
} // namespace wf
