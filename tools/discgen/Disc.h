// The test disc's declarations. Each file in decl/ declares the disc files it
// builds (an archive with its members, a set of movies) with DISC_FILE; discgen
// writes them all into the disc folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/vrq/VrqWriter.h"

namespace discgen {

using Bytes = std::vector<std::uint8_t>;

struct DiscFile {
  std::string path;             // relative to the disc folder, '/' separated
  std::function<Bytes()> build; // the file's whole content
};

// Registers a file at static initialisation; returns a dummy for the macro.
int Declare(std::string path, std::function<Bytes()> build);
const std::vector<DiscFile>& Declarations();

// An archive whose groups are declared by several files (a deck's door beside
// the board's own groups, say): each DISC_GROUP names one group; groups no
// file declares are filled with a placeholder. A path is either a DISC_FILE or
// made of DISC_GROUPs, never both.
int DeclareGroup(std::string path, int group, std::function<vrq::Group()> build);
// Turns the declared groups into one DiscFile per archive; called once by main.
void AddGroupedArchives();

}  // namespace discgen

#define DISC_CONCAT2(a, b) a##b
#define DISC_CONCAT(a, b) DISC_CONCAT2(a, b)
// DISC_FILE("BStart.vrq", [] { ... return bytes; });
#define DISC_FILE(path, ...) \
  static const int DISC_CONCAT(disc_file_, __LINE__) = ::discgen::Declare(path, __VA_ARGS__)
// DISC_GROUP("BBoard.vrq", 15, [] { vrq::Group g; ...; return g; });
#define DISC_GROUP(path, group, ...) \
  static const int DISC_CONCAT(disc_group_, __LINE__) = ::discgen::DeclareGroup(path, group, __VA_ARGS__)
