// Loading models: a tree of scene nodes stored in one file (normally a stream
// member of a graphics archive), whose meshes take their materials from a
// material list named in the file.
#pragma once

namespace JUX {

class NODE;
struct VORLLib;

constexpr unsigned int kModelMagic = 0x01090015;

// The model in archive member id; its root, or null.
NODE* LoadModelFromVorl(VORLLib* lib, int id, int flags);
// The same, with an OBJECT root (a root that is not one is wrapped in one).
NODE* LoadObjectFromVorl(VORLLib* lib, int id, int flags);
// From a disc file; these check the magic.
NODE* LoadModel(char* path, int flags);
NODE* LoadObject(char* path, int flags);

}  // namespace JUX
