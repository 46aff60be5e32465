// --disc names the player's own disc image: the game runs from it exactly as
// from the folder, to the heap figure, the picture and the sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DiscForms.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

using testsupport::DiscForm;

// Runs the game for 120 frames from the folder form of the test disc, keeps three results, then
// does the same for the plain and the compressed image and compares. The folder run has to come
// first because it is the reference. Its results are checked for content before any comparison, so
// two runs that produced nothing cannot pass as equal.
struct Outcome {
  std::string heapLine;
  std::vector<uint8_t> picture, sound;
};

Outcome RunOn(DiscForm form, const std::string& folder) {
  const std::string name = folder + "/" + testsupport::DiscFormName({form, 0});
  testsupport::ProgramRun run = testsupport::RunZorvel({"--frames", "120", "--disc", testsupport::TestDiscIn(form),
                                                        "--screenshot", name + ".png", "--audio-out", name + ".wav"});
  // A fatal assertion needs a void function, so a failed run is only recorded here and the reading
  // goes on.
  EXPECT_EQ(run.status, 0) << run.output;
  Outcome o;
  size_t at = run.output.find("zorvel: 120 frames, heap in use");
  // Without the report line heapLine stays empty, which the caller's first assertion catches.
  if (at != std::string::npos) o.heapLine = run.output.substr(at, run.output.find('\n', at) - at);
  o.picture = testsupport::ReadWholeFile(name + ".png");
  o.sound = testsupport::ReadWholeFile(name + ".wav");
  return o;
}

TEST(DiscImageRun, TheImagesPlayAsTheFolderDoes) {
  const std::string folder = testsupport::MakeTempFolder("imagerun");
  Outcome fromFolder = RunOn(DiscForm::kFolder, folder);
  ASSERT_FALSE(fromFolder.heapLine.empty());
  ASSERT_GT(fromFolder.picture.size(), 1000u);
  ASSERT_GT(fromFolder.sound.size(), 44u + 32000u) << "a second and more of sound";
  for (DiscForm form : {DiscForm::kImage, DiscForm::kCompressedImage}) {
    SCOPED_TRACE(testsupport::DiscFormName({form, 0}));
    Outcome o = RunOn(form, folder);
    EXPECT_EQ(o.heapLine, fromFolder.heapLine);
    EXPECT_TRUE(o.picture == fromFolder.picture) << "the same last picture";
    EXPECT_TRUE(o.sound == fromFolder.sound) << "the same sound, sample for sample";
  }
  testsupport::RemoveTree(folder);
}

}  // namespace
