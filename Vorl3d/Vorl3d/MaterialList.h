// A material list: the materials, layers and textures that the models of one
// archive share, registered by name so that a model file can name it. It is
// loaded before the models that use it and outlives them.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Material.h"

namespace JUX {

class JUXFILE;
class NODE;
struct VORLLib;

class MATERIALLIST {
 public:
  // Registers the list in the first free slot, then loads archive member id (a
  // stream member). A full registry, or a member that cannot be read, leaves
  // the list empty: IsLoaded() tells.
  MATERIALLIST(VORLLib* lib, int id);
  explicit MATERIALLIST(char* path);
  ~MATERIALLIST();
  MATERIALLIST(const MATERIALLIST&) = delete;
  MATERIALLIST& operator=(const MATERIALLIST&) = delete;

  // Reads the member; 0 (and nothing kept) when it is malformed. Closes the file.
  int LoadMaterials(JUXFILE* file);
  MATERIAL* GetMaterial(int i) { return &Material[i]; }
  // Reads one node record with its children; null for an unknown or malformed record.
  NODE* LoadNode(JUXFILE* file, int flags);
  int IsLoaded() const { return Name != nullptr; }
  int IsRegistered() const { return Slot >= 0; }

  u32 NumMaterials = 0;
  u32 NumLayers = 0;
  u32 NumTextures = 0;
  MATERIAL* Material = nullptr;
  LAYER* Layer = nullptr;
  TEXTURE* Texture = nullptr;
  char* NameBuffer = nullptr;
  TEXTURE** IndexBuffer = nullptr;
  const char* Name = nullptr;

 private:
  void Register();
  void FreeContents();
  int Slot = -1;
};

extern MATERIALLIST** gMaterialList;  // gMaxMaterialLists slots
// The registered list of that name, or null.
MATERIALLIST* FindMaterialList(const char* name);
// The start-up's registry (made once).
void InitMaterialLists();

}  // namespace JUX
