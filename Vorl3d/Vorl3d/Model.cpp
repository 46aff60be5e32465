/*
 * Builds a scene tree from a byte stream by recursive descent: a record is a type byte, that
 * type's fields, a 16-bit child count and then the children, depth first. ReadModel reads the
 * header, finds the material list it names and starts LoadNodeAt through it, so each mesh below is
 * handed that list. All levels share one file position, so fields must be consumed in order,
 * wanted or not. A failed read destroys the partial tree and comes back as null.
 */
#include "Vorl3d/Vorl3d/Model.h"

#include "Vorl3d/Vorl3d/Anim.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/BEReader.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/JUXFile.h"
#include "Vorl3d/Vorl3d/Lod.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace JUX {

namespace {

constexpr int kReadBuffer = 32768;
// Deeper trees than this are not models but damaged data; the limit keeps the
// recursion off the end of the stack.
constexpr int kMaxDepth = 256;

// The stored name is a fixed 16 bytes and may fill them all, so the 17th byte supplies the
// terminator. NODE::FindName hashes with the same MakeNameHash, which is what makes the two
// comparable.
u32 ReadNameHash(BEREADER& r) {
  char name[17];
  r.Bytes(name, 16);
  name[16] = 0;
  return MakeNameHash(name);
}

void ReadMatrix(BEREADER& r, MATRIX& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m(i, j) = r.F32();
}

void ReadVec3(BEREADER& r, VECTOR3& v) {
  v.x = r.F32();
  v.y = r.F32();
  v.z = r.F32();
}

// Delete acts only at RefCount 0, which holds for a node still being built because no parent has
// added it yet. Its destructor then releases the children attached so far.
void Destroy(NODE* n) {
  if (n) n->Delete();
}

bool ReadTracks(BEREADER& r, ANIM* a, u16 count, u8 kind) {
  if (kind == ANIMTRACKTYPE_PQ) {
    ANIMTRACKPQ* tracks = count ? new ANIMTRACKPQ[count] : nullptr;
    a->AnimTrack = tracks;
    a->NumAnimTracks = tracks ? count : 0;
    for (u32 t = 0; t < count; ++t) {
      ANIMTRACKPQ& tr = tracks[t];
      const u16 keys = r.U16();
      // A key is eight floats, 32 bytes, so 10 keys need 320 bytes left. Checking before the
      // allocation keeps a damaged count from reserving memory the file cannot fill.
      if (!r.Ok() || keys * 32u > r.Remaining()) return false;
      tr.NumAnimKeys = keys;
      tr.AnimKey = keys ? new ANIMKEYPQ[keys] : nullptr;
      for (u32 k = 0; k < keys; ++k) {
        ANIMKEYPQ& key = tr.AnimKey[k];
        key.Time = r.F32();
        ReadVec3(r, key.Pos);
        key.Quat.x = r.F32();
        key.Quat.y = r.F32();
        key.Quat.z = r.F32();
        key.Quat.w = r.F32();
      }
      // Takes the last key's time as the end, so keys must be stored in ascending time.
      tr.EndTime = keys ? tr.AnimKey[keys - 1].Time : 0.0f;
    }
    return r.Ok();
  }
  if (kind == ANIMTRACKTYPE_SPLINE) {
    ANIMTRACKSPLINE* tracks = count ? new ANIMTRACKSPLINE[count] : nullptr;
    a->AnimTrack = tracks;
    a->NumAnimTracks = tracks ? count : 0;
    auto readKeys = [&r](ANIMKEYSPLINE*& keys, u16& n) {
      n = r.U16();
      // Here a key is 13 floats, 52 bytes: the time and four vectors. The count goes back to 0 on
      // failure so that it never claims keys that were not allocated.
      if (!r.Ok() || n * 52u > r.Remaining()) {
        n = 0;
        return false;
      }
      keys = n ? new ANIMKEYSPLINE[n] : nullptr;
      for (u32 k = 0; k < n; ++k) {
        keys[k].Time = r.F32();
        ReadVec3(r, keys[k].Value);
        ReadVec3(r, keys[k].AFactor);
        ReadVec3(r, keys[k].BFactor);
        ReadVec3(r, keys[k].CFactor);
      }
      return true;
    };
    for (u32 t = 0; t < count; ++t) {
      ANIMTRACKSPLINE& tr = tracks[t];
      if (!readKeys(tr.PKey, tr.NumPKeys) || !readKeys(tr.RKey, tr.NumRKeys)) return false;
      // The track lasts as long as the longer of its two key lists: ends of 2.0 and 3.5 give 3.5,
      // and two empty lists give 0.
      float end = 0.0f;
      if (tr.NumPKeys) end = tr.PKey[tr.NumPKeys - 1].Time;
      if (tr.NumRKeys && tr.RKey[tr.NumRKeys - 1].Time > end) end = tr.RKey[tr.NumRKeys - 1].Time;
      tr.EndTime = end;
    }
    return r.Ok();
  }
  return true;  // another kind: no tracks
}

NODE* LoadNodeAt(MATERIALLIST* list, JUXFILE* file, int flags, int depth) {
  if (depth > kMaxDepth) return nullptr;
  BEREADER r(file);
  const u8 type = r.U8();
  if (!r.Ok()) return nullptr;
  NODE* node = nullptr;
  switch (type) {
    case 0: node = new NODE; break;
    case 1: {
      ANIM* a = new ANIM;
      node = a;
      a->NameHash = ReadNameHash(r);
      ReadMatrix(r, a->Transform);
      ReadVec3(r, a->ObjTrans);
      const u16 tracks = r.U16();
      // Separate declarators are evaluated left to right, so the bytes are taken in file order;
      // function arguments would not promise that.
      const u8 fa = r.U8(), fb = r.U8(), fc = r.U8();
      const u8 kind = r.U8();
      if (fa) a->NodeFlags |= NODEFLAG_BONE;
      if (fb) a->NodeFlags |= NODEFLAG_SKINBONE;
      if (fc) a->NodeFlags |= NODEFLAG_CLOCKWISE;
      if (!r.Ok() || !ReadTracks(r, a, tracks, kind)) {
        Destroy(node);
        return nullptr;
      }
      break;
    }
    case 2: {
      const u16 rate = r.U16();
      ANIMCONTROL* c = new ANIMCONTROL(static_cast<float>(rate));
      c->NameHash = ReadNameHash(r);
      node = c;
      break;
    }
    case 3: {
      float mn[3], mx[3], ct[3];
      r.F32s(mn, 3);
      r.F32s(mx, 3);
      r.F32s(ct, 3);
      const float radius = r.F32();
      BBOX* box = new BBOX;
      box->Min = VECTOR3(mn[0], mn[1], mn[2]);
      box->Max = VECTOR3(mx[0], mx[1], mx[2]);
      box->Center = VECTOR3(ct[0], ct[1], ct[2]);
      box->Radius = radius;
      if (mn[1] == mx[1]) box->NodeFlags |= NODEFLAG_LIGHT1;  // a flat box
      node = box;
      break;
    }
    case 4: {
      MESH* m = new MESH;
      // Load reads from the file itself, not through r, and must stop exactly at the child count
      // read below.
      if (!m->Load(file, list)) {
        Destroy(m);
        return nullptr;
      }
      node = m;
      break;
    }
    case 5: {
      OBJECT* o = new OBJECT;
      node = o;
      o->NodeFlags &= ~(NODEFLAG_LIGHT1 | NODEFLAG_LIGHT2);
      o->NameHash = ReadNameHash(r);
      const u8 fd = r.U8(), fa = r.U8(), fb = r.U8(), fc = r.U8();
      if (fd) o->NodeFlags |= NODEFLAG_BILLBOARD;
      if (fa) o->NodeFlags |= NODEFLAG_BONE;
      if (fb) o->NodeFlags |= NODEFLAG_SKINBONE;
      if (fc) o->NodeFlags |= NODEFLAG_CLOCKWISE;
      ReadMatrix(r, o->Transform);
      ReadVec3(r, o->ObjTrans);
      break;
    }
    case 7:
      // This byte is dropped, but it must be read or the child count would start one byte early.
      r.U8();
      node = new SKIN;
      break;
    case 8: node = new LOD; break;
    default: return nullptr;  // 6 and 9 on: no such record
  }
  const u16 children = r.U16();
  if (!r.Ok()) {
    Destroy(node);
    return nullptr;
  }
  for (u32 i = 0; i < children; ++i) {
    NODE* child = LoadNodeAt(list, file, flags, depth + 1);
    if (!child) {
      // The format has no record lengths: after a bad child nothing further
      // can be read in step, so the whole tree is refused.
      Destroy(node);
      return nullptr;
    }
    *node += child;
  }
  return node;
}

// Reads a whole model from an open file; closes it.
NODE* ReadModel(JUXFILE* f, int flags, bool checkMagic) {
  BEREADER r(f);
  const u32 magic = r.U32();
  const u8 n = r.U8();
  // The length is one byte, at most 255, so the terminator lands at index 255 at the latest.
  char name[256];
  r.Bytes(name, n);
  name[n] = 0;
  NODE* root = nullptr;
  if (r.Ok() && (!checkMagic || magic == kModelMagic)) {
    if (MATERIALLIST* list = FindMaterialList(name)) {
      root = list->LoadNode(f, flags);
      // This flag makes NODE's += hang the model under a fresh instance node, so one model can
      // appear in several places.
      if (root) root->NodeFlags |= NODEFLAG_MODELROOT;
    }
  }
  f->Close();
  return root;
}

NODE* WrapInObject(NODE* root) {
  if (!root || DynamicCast<OBJECT>(root)) return root;
  OBJECT* o = new OBJECT;
  // The flag moves to the new root before the += below; left on the old one, it would put an
  // instance node between the two.
  if (root->NodeFlags & NODEFLAG_MODELROOT) {
    o->NodeFlags |= NODEFLAG_MODELROOT;
    root->NodeFlags &= ~NODEFLAG_MODELROOT;
  }
  *o += root;
  return o;
}

}  // namespace

NODE* MATERIALLIST::LoadNode(JUXFILE* file, int flags) {
  if (!file) return nullptr;
  return LoadNodeAt(this, file, flags, 0);
}

NODE* LoadModelFromVorl(VORLLib* lib, int id, int flags) {
  if (!lib) return nullptr;
  const u16 gm = static_cast<u16>(id);
  if (GetVORLMember(lib, gm) != VORL_STREAM_ADDRESS) return nullptr;
  JUXFILE f(kReadBuffer);
  NODE* root = nullptr;
  if (f.Open(lib, id, nullptr, kReadBuffer)) root = ReadModel(&f, flags, false);
  // Runs whether or not the open or the parse worked; ReadModel has already closed the file, so
  // nothing still reads the member.
  FreeVORLMember(lib, gm);
  return root;
}

NODE* LoadObjectFromVorl(VORLLib* lib, int id, int flags) { return WrapInObject(LoadModelFromVorl(lib, id, flags)); }

NODE* LoadModel(char* path, int flags) {
  if (!path) return nullptr;
  JUXFILE f(kReadBuffer);
  if (!f.Open(path, const_cast<char*>("r"))) return nullptr;
  return ReadModel(&f, flags, true);
}

NODE* LoadObject(char* path, int flags) { return WrapInObject(LoadModel(path, flags)); }

}  // namespace JUX
