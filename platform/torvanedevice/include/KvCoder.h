#pragma once
// Device-services library: the coder that turns an object tree into bytes and back.
//
// Every frame between the program, the daemon and the plug-ins carries one encoded block as its
// payload. The format is ours, versioned, and defined here once:
//
//   block  = "KvC" (3 bytes), format version (1 byte, now 1), one value; nothing may follow it.
//   value  = tag (1 byte) + body. Integers are big-endian; counts and lengths are unsigned 32-bit.
//
//   tag  body
//   'Z'  null (only where a field is optional: never an array element or a dictionary value)
//   'S'  text: length, UTF-8 bytes
//   'I'  integer number: signed 64-bit
//   'F'  floating-point number: IEEE-754 binary64
//   'B'  boolean number: 1 byte, 0 or 1
//   'A'  array: count, count values
//   'M'  dictionary: count, count x (key: length + UTF-8 bytes, value); a repeated key keeps the last
//   'X'  data: length, bytes
//   'R'  receipt: process identifier (S), source (S), serial (unsigned 64-bit)
//   'K'  command: name (S), device name (S|Z), device path (S|Z), arguments (M), data (X|Z),
//        receipt (R|Z)
//   'P'  response: command (K), code (signed 32-bit), message (S), data (X|Z), measurement set (T|Z)
//   'T'  measurement set: count, count measurements (E)
//   'E'  measurement: mode (S), count, count colours (C)
//   'C'  measurement colour: colour space (S), count, count x binary64 values, attributes (M)
//   'V'  device: name (S), path (S), serial number (S), mode (S), modes (A), calibration status
//        (signed 32-bit), flags (1 byte: 1 software measurement available, 2 available,
//        4 connected, 8 enabled, 16 proxy), attributes (M), lock holder (S|Z), service version (S),
//        change bits (unsigned 32-bit)
//
// The decoder refuses (returns null for) a wrong magic or version, an unknown tag, a value of the
// wrong kind in a field, nesting deeper than 64 levels, a count or length larger than the bytes
// left, more than kKvCoderMaxEntries entries in all (array elements, dictionary entries,
// measurements of a set and colours of a measurement, counted together across the block), and
// trailing bytes. It never reads outside the block, allocates at most in proportion to the
// block's size, and takes time in proportion to it (a dictionary of n keys costs O(n)).

#include "KvDevice.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    kKvCoderFormatVersion = 1,
    // The most entries one block may carry. The largest real blocks, measurement responses of a
    // chart of a few thousand patches, hold well under 100,000 (a patch is a measurement, its
    // colours and their attributes); this leaves ten times that.
    kKvCoderMaxEntries = 1 << 20,
};

// One encoded block for the object tree (owned); null for a null root.
KvDataRef KvCoderCopyEncodedDataWithRootObject(KvTypeRef root);
// The decoded root object (owned), or null when the block is not valid.
KvTypeRef KvCoderCopyDecodedObjectFromData(KvDataRef data);
KvTypeRef KvCoderCopyDecodedObjectFromBytes(const void* bytes, size_t length);

#ifdef __cplusplus
}
#endif
