#pragma once

// Fixed data of this catalogue build. The sample-catalogue generator honours these values, so a
// change here changes the generated catalogue too.

namespace kx::builddata {

// Shown when nothing was searched yet or the remembered article left the catalogue.
inline constexpr char kDefaultArticlePartNo[] = "543210";
inline constexpr char kDefaultArticleTypeCode[] = "KSC-32-100-PPV-A";

// Part numbers whose identification code has two lines, beyond those of ZWEIZEILIGERIDCODE.
inline constexpr const char* kExtraTwoLineIdCodeArticles[] = {"8800101", "8800102"};

// Two-letter prefixes that begin an identification code, beyond those of LBSTARTIDCODE.
inline constexpr const char* kExtraIdCodePrefixes[] = {"QX", "QY", "QZ", "VX", "VY"};

// Branding of a dealer edition; empty in the maker's own build, which makes it no dealer
// edition. Name, web address, download address, hint of the dealer picture.
inline constexpr char kDealerName[] = "";
inline constexpr char kDealerWebAddress[] = "";
inline constexpr char kDealerDownloadAddress[] = "";
inline constexpr char kDealerPictureHint[] = "";
// The dealer's key number for the files enciphered for its customers (decimal, kept as a signed
// 16-bit value).
inline constexpr char kDealerNumber[] = "";

// Type-code families whose codes collide once their separators are gone ("YKAB-1-12" and
// "YKAB-11-2" are both YKAB112): the separator-blind search leaves queries of these families
// alone, so that it never picks one of two different articles by chance. The fragment counts as
// typed with its separators, the prefixes are the family codes.
inline constexpr char kSeparatorBlindExcludedFragment[] = "-YM-";
inline constexpr const char* kSeparatorBlindExcludedPrefixes[] = {"YKAB", "YLBRT", "YVTEMSPLN"};
// Length templates of this family cannot be told apart from their neighbours once the length is
// written in without separators (YZLT-100-    -A with 50 and YZLT-10-    -A with 050), so a
// length is never read out of such a query.
inline constexpr char kLengthSearchExcludedPrefix[] = "YZLT100";

// Default of the archive password setting: the optional zip archives beside the program are
// protected with it.
inline constexpr char kDefaultArchivePassword[] = "qwmzt";

// The configurators know one valve-terminal type code under another: the configure commands
// hand them the second when the first is entered.
inline constexpr char kConfiguratorReplacedTypeCode[] = "YVTEM-MP-C";
inline constexpr char kConfiguratorReplacementTypeCode[] = "YVTEM-MP";

} // namespace kx::builddata
