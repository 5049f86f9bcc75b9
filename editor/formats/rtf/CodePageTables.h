// Upper halves (bytes 0x80-0xFF) of the single-byte Windows code pages,
// generated into CodePageTables.cpp; unassigned bytes are U+FFFD.
#pragma once

namespace kest {

extern const char16_t kCodePage874[128];
extern const char16_t kCodePage1250[128];
extern const char16_t kCodePage1251[128];
extern const char16_t kCodePage1252[128];
extern const char16_t kCodePage1253[128];
extern const char16_t kCodePage1254[128];
extern const char16_t kCodePage1255[128];
extern const char16_t kCodePage1256[128];
extern const char16_t kCodePage1257[128];
extern const char16_t kCodePage1258[128];

}  // namespace kest
