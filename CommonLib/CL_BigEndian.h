// Field-by-field big-endian writing and reading of saved records, so that a
// file's layout never depends on how this host lays out a struct.
#pragma once

#include <cstdint>
#include <cstring>

struct CL_BEWRITER
{
    unsigned char* p;

    void U32(uint32_t v)
    {
        p[0] = static_cast<unsigned char>(v >> 24);
        p[1] = static_cast<unsigned char>(v >> 16);
        p[2] = static_cast<unsigned char>(v >> 8);
        p[3] = static_cast<unsigned char>(v);
        p += 4;
    }
    void S32(int v) { U32(static_cast<uint32_t>(v)); }
    void F32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    // n bytes of a character field as they stand (the caller zeroes the
    // unused tail of a name before it is written).
    void Bytes(const char* s, int n)
    {
        std::memcpy(p, s, static_cast<size_t>(n));
        p += n;
    }
    // A name field of n bytes: the characters up to the terminator, then
    // zeros, so that what an earlier name left behind never reaches a file.
    void Name(const char* s, int n)
    {
        const void* end = std::memchr(s, 0, static_cast<size_t>(n));
        int len = end ? static_cast<int>(static_cast<const char*>(end) - s) : n;
        Bytes(s, len);
        Zero(n - len);
    }
    void Zero(int n)
    {
        std::memset(p, 0, static_cast<size_t>(n));
        p += n;
    }
};

struct CL_BEREADER
{
    const unsigned char* p;

    uint32_t U32()
    {
        uint32_t v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        p += 4;
        return v;
    }
    int S32() { return static_cast<int>(U32()); }
    float F32()
    {
        uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    void Bytes(char* s, int n)
    {
        std::memcpy(s, p, static_cast<size_t>(n));
        p += n;
    }
    void Skip(int n) { p += n; }
};
