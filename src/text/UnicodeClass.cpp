/*
 * Sorts single UTF-16 units into Unicode classes by asking utf8proc for the general category and
 * testing it against one value or a run of neighbouring ones. Surrogates are answered before the
 * library is asked.
 */
#include "text/UnicodeClass.h"

#include <utf8proc.h>

namespace text {
namespace {

utf8proc_category_t Category(char16_t c) {
    if (UnicodeClass::IsSurrogate(c)) return UTF8PROC_CATEGORY_CS;
    return utf8proc_category(static_cast<utf8proc_int32_t>(c));
}

}  // namespace

bool UnicodeClass::IsPunctuation(char16_t c) {
    const auto k = Category(c);
    // The range test works because utf8proc numbers the punctuation categories, PC to PO, in a
    // row; the number and symbol tests rely on the same ordering.
    return k >= UTF8PROC_CATEGORY_PC && k <= UTF8PROC_CATEGORY_PO;
}

bool UnicodeClass::IsNumber(char16_t c) {
    const auto k = Category(c);
    return k >= UTF8PROC_CATEGORY_ND && k <= UTF8PROC_CATEGORY_NO;
}

bool UnicodeClass::IsLower(char16_t c) {
    return Category(c) == UTF8PROC_CATEGORY_LL;
}
bool UnicodeClass::IsUpper(char16_t c) {
    return Category(c) == UTF8PROC_CATEGORY_LU;
}

bool UnicodeClass::IsSymbol(char16_t c) {
    const auto k = Category(c);
    return k >= UTF8PROC_CATEGORY_SM && k <= UTF8PROC_CATEGORY_SO;
}

bool UnicodeClass::IsWhiteSpace(char16_t c) {
    // The separators, and the control characters tab to carriage return, next line and the file separators.
    const auto k = Category(c);
    if (k == UTF8PROC_CATEGORY_ZS || k == UTF8PROC_CATEGORY_ZL || k == UTF8PROC_CATEGORY_ZP) return true;
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F) || c == 0x85;
}

}  // namespace text
