// The disc in each of its forms: a folder of files, the console's plain disc
// image and its compressed-block image. The tests that read the disc run on
// all three through one parameterised fixture.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

enum class DiscForm { kFolder, kImage, kCompressedImage };

// The forms, for INSTANTIATE_TEST_SUITE_P(..., AllDiscForms(), DiscFormName).
inline auto AllDiscForms() {
  return ::testing::Values(DiscForm::kFolder, DiscForm::kImage, DiscForm::kCompressedImage);
}
std::string DiscFormName(const ::testing::TestParamInfo<DiscForm>& info);

// "folder" or "image": how the drive's messages name a disc of that form.
const char* DiscKind(DiscForm form);

// The build's test disc in that form (the folder, disc.iso or disc.ciso).
std::string TestDiscIn(DiscForm form);

using DiscFiles = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The block size of the tests' compressed images: small, so that a run of
// zeros in a file leaves blocks out of the image.
constexpr uint32_t kTestBlockSize = 0x8000;

// Writes a disc of these files ('/' separated paths) at path in that form: a
// folder, or an image file put in place whole (a file open on the old one keeps
// reading the old one). What was at path goes.
bool WriteDisc(DiscForm form, const std::string& path, const DiscFiles& files);

// The bytes of a file, empty when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
