/*
 * Turns colour text into 32-bit values laid out as alpha, red, green, blue. htmlHextoColor is the
 * general entry: it settles the empty string and the two keywords, reads text starting with '#' by
 * its length, and hands the rest to HtStringtoColor, which scans a constant name table. Nothing
 * here throws or keeps state; text that cannot be read gives 0, which differs from opaque black,
 * 0xFF000000.
 */
#include "css/css_color.h"

#include <iterator>

#include "markup/string_parser.h"

namespace {

// RGB holds 0xRRGGBB with the top byte clear; the lookup adds the alpha. Name views a string
// literal, so it stays valid for the whole run.
struct TColorName {
  std::u16string_view Name;
  uint32_t RGB;
};

// The X11 colour keywords with their standard values, plus the "Grey" spelling.
constexpr TColorName ColorNames[] = {
    {u"AliceBlue", 0xF0F8FF},
    {u"AntiqueWhite", 0xFAEBD7},
    {u"Aqua", 0x00FFFF},
    {u"Aquamarine", 0x7FFFD4},
    {u"Azure", 0xF0FFFF},
    {u"Beige", 0xF5F5DC},
    {u"Bisque", 0xFFE4C4},
    {u"Black", 0x000000},
    {u"BlanchedAlmond", 0xFFEBCD},
    {u"Blue", 0x0000FF},
    {u"BlueViolet", 0x8A2BE2},
    {u"Brown", 0xA52A2A},
    {u"BurlyWood", 0xDEB887},
    {u"CadetBlue", 0x5F9EA0},
    {u"Chartreuse", 0x7FFF00},
    {u"Chocolate", 0xD2691E},
    {u"Coral", 0xFF7F50},
    {u"CornflowerBlue", 0x6495ED},
    {u"Cornsilk", 0xFFF8DC},
    {u"Crimson", 0xDC143C},
    {u"Cyan", 0x00FFFF},
    {u"DarkBlue", 0x00008B},
    {u"DarkCyan", 0x008B8B},
    {u"DarkGoldenrod", 0xB8860B},
    {u"DarkGray", 0xA9A9A9},
    {u"DarkGreen", 0x006400},
    {u"DarkKhaki", 0xBDB76B},
    {u"DarkMagenta", 0x8B008B},
    {u"DarkOliveGreen", 0x556B2F},
    {u"DarkOrange", 0xFF8C00},
    {u"DarkOrchid", 0x9932CC},
    {u"DarkRed", 0x8B0000},
    {u"DarkSalmon", 0xE9967A},
    {u"DarkSeaGreen", 0x8FBC8F},
    {u"DarkSlateBlue", 0x483D8B},
    {u"DarkSlateGray", 0x2F4F4F},
    {u"DarkTurquoise", 0x00CED1},
    {u"DarkViolet", 0x9400D3},
    {u"DeepPink", 0xFF1493},
    {u"DeepSkyBlue", 0x00BFFF},
    {u"DimGray", 0x696969},
    {u"DodgerBlue", 0x1E90FF},
    {u"Firebrick", 0xB22222},
    {u"FloralWhite", 0xFFFAF0},
    {u"ForestGreen", 0x228B22},
    {u"Fuchsia", 0xFF00FF},
    {u"Gainsboro", 0xDCDCDC},
    {u"GhostWhite", 0xF8F8FF},
    {u"Gold", 0xFFD700},
    {u"Goldenrod", 0xDAA520},
    {u"Gray", 0x808080},
    {u"Green", 0x008000},
    {u"GreenYellow", 0xADFF2F},
    {u"Honeydew", 0xF0FFF0},
    {u"HotPink", 0xFF69B4},
    {u"IndianRed", 0xCD5C5C},
    {u"Indigo", 0x4B0082},
    {u"Ivory", 0xFFFFF0},
    {u"Khaki", 0xF0E68C},
    {u"Lavender", 0xE6E6FA},
    {u"LavenderBlush", 0xFFF0F5},
    {u"LawnGreen", 0x7CFC00},
    {u"LemonChiffon", 0xFFFACD},
    {u"LightBlue", 0xADD8E6},
    {u"LightCoral", 0xF08080},
    {u"LightCyan", 0xE0FFFF},
    {u"LightGoldenrodYellow", 0xFAFAD2},
    {u"LightGray", 0xD3D3D3},
    {u"LightGreen", 0x90EE90},
    {u"LightPink", 0xFFB6C1},
    {u"LightSalmon", 0xFFA07A},
    {u"LightSeaGreen", 0x20B2AA},
    {u"LightSkyBlue", 0x87CEFA},
    {u"LightSlateGray", 0x778899},
    {u"LightSteelBlue", 0xB0C4DE},
    {u"LightYellow", 0xFFFFE0},
    {u"Lime", 0x00FF00},
    {u"LimeGreen", 0x32CD32},
    {u"Linen", 0xFAF0E6},
    {u"Magenta", 0xFF00FF},
    {u"Maroon", 0x800000},
    {u"MediumAquamarine", 0x66CDAA},
    {u"MediumBlue", 0x0000CD},
    {u"MediumOrchid", 0xBA55D3},
    {u"MediumPurple", 0x9370DB},
    {u"MediumSeaGreen", 0x3CB371},
    {u"MediumSlateBlue", 0x7B68EE},
    {u"MediumSpringGreen", 0x00FA9A},
    {u"MediumTurquoise", 0x48D1CC},
    {u"MediumVioletRed", 0xC71585},
    {u"MidnightBlue", 0x191970},
    {u"MintCream", 0xF5FFFA},
    {u"MistyRose", 0xFFE4E1},
    {u"Moccasin", 0xFFE4B5},
    {u"NavajoWhite", 0xFFDEAD},
    {u"Navy", 0x000080},
    {u"OldLace", 0xFDF5E6},
    {u"Olive", 0x808000},
    {u"OliveDrab", 0x6B8E23},
    {u"Orange", 0xFFA500},
    {u"OrangeRed", 0xFF4500},
    {u"Orchid", 0xDA70D6},
    {u"PaleGoldenrod", 0xEEE8AA},
    {u"PaleGreen", 0x98FB98},
    {u"PaleTurquoise", 0xAFEEEE},
    {u"PaleVioletRed", 0xDB7093},
    {u"PapayaWhip", 0xFFEFD5},
    {u"PeachPuff", 0xFFDAB9},
    {u"Peru", 0xCD853F},
    {u"Pink", 0xFFC0CB},
    {u"Plum", 0xDDA0DD},
    {u"PowderBlue", 0xB0E0E6},
    {u"Purple", 0x800080},
    {u"Red", 0xFF0000},
    {u"RosyBrown", 0xBC8F8F},
    {u"RoyalBlue", 0x4169E1},
    {u"SaddleBrown", 0x8B4513},
    {u"Salmon", 0xFA8072},
    {u"SandyBrown", 0xF4A460},
    {u"SeaGreen", 0x2E8B57},
    {u"SeaShell", 0xFFF5EE},
    {u"Sienna", 0xA0522D},
    {u"Silver", 0xC0C0C0},
    {u"SkyBlue", 0x87CEEB},
    {u"SlateBlue", 0x6A5ACD},
    {u"SlateGray", 0x708090},
    {u"Snow", 0xFFFAFA},
    {u"SpringGreen", 0x00FF7F},
    {u"SteelBlue", 0x4682B4},
    {u"Tan", 0xD2B48C},
    {u"Teal", 0x008080},
    {u"Thistle", 0xD8BFD8},
    {u"Tomato", 0xFF6347},
    {u"Turquoise", 0x40E0D0},
    {u"Violet", 0xEE82EE},
    {u"Wheat", 0xF5DEB3},
    {u"White", 0xFFFFFF},
    {u"WhiteSmoke", 0xF5F5F5},
    {u"Yellow", 0xFFFF00},
    {u"YellowGreen", 0x9ACD32},
    {u"Grey", 0x808080},
};

// Both sides are folded because the table is in mixed case. The length test comes first: it keeps
// the loop inside both strings and stops "Blue" from matching "BlueViolet".
bool SameAscii(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (CharLower(a[i]) != CharLower(b[i])) return false;
  return true;
}

// Hex digit value; anything else reads as 0.
uint32_t HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return 0;
}

// Reads two digits, high one first: "1A" gives 1 * 16 + 10 = 26. There is no bounds check, so the
// caller must ensure that i + 1 is inside s.
uint32_t HexPair(std::u16string_view s, size_t i) {
  return HexDigit(s[i]) * 16 + HexDigit(s[i + 1]);
}

}  // namespace

// Taken from the array itself, so it stays right when names are added.
int32_t ColorNameCount() {
  return static_cast<int32_t>(std::size(ColorNames));
}

// The name must match in full, as blanks are not trimmed. Setting the alpha here keeps "Black",
// whose RGB is 0, distinct from the 0 for an unknown name.
uint32_t HtStringtoColor(std::u16string_view s) {
  for (const TColorName& c : ColorNames)  // short table, looked up once per stored token
    if (SameAscii(s, c.Name)) return 0xFF000000 | c.RGB;
  return 0;
}

// The parser calls this for hash tokens with the '#' put back in front, so those always take the
// hexadecimal path below.
uint32_t htmlHextoColor(std::u16string_view s) {
  // Must stay ahead of the s[0] test, which needs at least one character.
  if (s.empty()) return 0xFF000000;
  // Compared exactly, unlike colour names: "Transparent" falls through to the name table, is not
  // found there and gives 0.
  if (s == u"transparent" || s == u"none") return NoColor;
  if (s[0] != u'#') return HtStringtoColor(s);
  const size_t len = s.size();  // including the '#'
  // Each single digit is doubled, and times 17 does that: 8 becomes 136, or 0x88. So "#f80" gives
  // 0xFFFF8800.
  if (len == 4) {
    return 0xFF000000 | (HexDigit(s[1]) * 17) << 16 | (HexDigit(s[2]) * 17) << 8 |
           HexDigit(s[3]) * 17;
  }
  // The pairs start at 1, 3 and 5, past the '#': "#336699" gives 0xFF336699, and so does
  // "#336699A".
  if (len == 7 || len == 8)  // an eighth character is ignored
    return 0xFF000000 | HexPair(s, 1) << 16 | HexPair(s, 3) << 8 | HexPair(s, 5);
  // Here the text brings its own alpha, in front of the colour: "#80FF0000" gives 0x80FF0000, red
  // at about half opacity. HexPair returns an unsigned 32-bit value, so shifting it by 24 cannot
  // overflow into a sign bit.
  if (len >= 9)  // #aarrggbb; anything after the ninth character is ignored
    return HexPair(s, 1) << 24 | HexPair(s, 3) << 16 | HexPair(s, 5) << 8 | HexPair(s, 7);
  // Reached with '#' and a total length of 1, 2, 3, 5 or 6, such as "#ff" or "#12345".
  return 0;
}
