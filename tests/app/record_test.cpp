// The file `play --record` writes: the command at its top, and what is left of it when a
// session dies before it ends.
#include "app/record.h"
#include "support/files.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

// Pins the exact text of a recording, both the command replayCommand builds and the file a
// Recorder leaves. A Recorder is opened with settings and notes, fed lines numbered by frame, and
// closed by finish with the frame count. The file is read once after flush and once after finish,
// since its first line differs between the two.
TEST(Recording, TheReplayCommandRepeatsDtExactlyAndQuotesWhatAShellWouldSplit) {
    ReplaySettings s{"/my games/p", "Level 2", 0.1 + 0.2, 7};
    // A single quote cannot stand inside single quotes, so the quoting closes, adds an escaped
    // quote and opens again. The dt needs 17 digits to read back as the same double.
    EXPECT_EQ(replayCommand(s, "it's.txt", 5),
              "wayfinder run --project '/my games/p' --scene 'Level 2' --input 'it'\\''s.txt' "
              "--dt 0.30000000000000004 --seed 7 --frames 5");
    // An empty project and an absent frame count leave out their options.
    EXPECT_EQ(replayCommand({"", "Level1", 0.02, 0}, "rec.txt"),
              "wayfinder run --scene Level1 --input rec.txt --dt 0.02 --seed 0");
}

TEST(Recording, ASessionThatDiesKeepsItsLinesAndTheFinishedFileNamesItsFrames) {
    std::string path = test::tempDir() + "/rec.txt";
    Recorder rec;
    std::string error;
    ASSERT_TRUE(rec.open(path, {"", "Main", 0.02, 3}, {"a note"}, error)) << error;
    rec.add(0, "key W down");
    rec.add(2, "mouse down 1.5 2.5");
    rec.flush();
    // What a session killed now leaves.
    EXPECT_EQ(test::readFile(path),
              "# wayfinder play --record: the session did not end; replay what it recorded with: wayfinder "
              "run --scene Main --input " +
                  path +
                  " --dt 0.02 --seed 3\n"
                  "# a note\n0 key W down\n2 mouse down 1.5 2.5\n");
    // Given twice, written once, and placed above the events although it came after them.
    rec.note("another note");
    rec.note("another note");
    // The count is the caller's: 4 frames, though the last event is in frame 2.
    ASSERT_TRUE(rec.finish(4, error)) << error;
    EXPECT_EQ(test::readFile(path),
              "# wayfinder play --record: replay with: wayfinder run --scene Main --input " + path +
                  " --dt 0.02 --seed 3 --frames 4\n"
                  "# a note\n# another note\n0 key W down\n2 mouse down 1.5 2.5\n");
}

TEST(Recording, AFileThatCannotBeWrittenIsSaid) {
    Recorder rec;
    std::string error;
    EXPECT_FALSE(rec.open(test::tempDir() + "/no/such/folder/rec.txt", {"", "Main", 0.02, 0}, {}, error));
    EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
}

} // namespace
} // namespace wf
