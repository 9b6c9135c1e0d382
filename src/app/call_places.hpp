// The places of the application's calls of the run-time services, as the run-time error
// report names them after the code base ("File not found in module VORADIAL at address
// 1A2F:1025" for the open of the search). Each call has its own fixed value: a call keeps
// its value when the application's text is edited, and a new call gets a value of its
// own. Each module has its range of 0x800.
#pragma once

#include "runtime/call_site.hpp"

namespace voradial::place {

// The main menu, from 0x0000.
inline constexpr CallSite kMenuColor{0x000E};
inline constexpr CallSite kMenuTitleLocate{0x0010};
inline constexpr CallSite kMenuSearchItemLocate{0x0012};
inline constexpr CallSite kMenuListingItemLocate{0x0014};
inline constexpr CallSite kMenuQuitItemLocate{0x0016};
inline constexpr CallSite kMenuChoiceLocate{0x001D};
inline constexpr CallSite kMenuChoiceInput{0x001F};

// The entry field, from 0x0800.
inline constexpr CallSite kFieldClearLocate{0x080D};
inline constexpr CallSite kFieldClearBlanks{0x080E};
inline constexpr CallSite kFieldResultLocate{0x080F};
inline constexpr CallSite kFieldAcceptedJoin{0x0820};
inline constexpr CallSite kFieldMaskLocate{0x0821};
inline constexpr CallSite kFieldMaskText{0x0822};
inline constexpr CallSite kFieldMaskStartLocate{0x0823};
inline constexpr CallSite kFieldAcceptedSignsJoin{0x0824};
inline constexpr CallSite kFieldAcceptedBackspace{0x0825};
inline constexpr CallSite kFieldAcceptedEnter{0x0826};
inline constexpr CallSite kFieldBackspaceTest{0x082B};
inline constexpr CallSite kFieldFullEnterTest{0x0832};
inline constexpr CallSite kFieldEscapeTest{0x0835};
inline constexpr CallSite kFieldEnterTest{0x0837};
inline constexpr CallSite kFieldSingleLocate{0x083D};
inline constexpr CallSite kFieldTextJoin{0x0841};
inline constexpr CallSite kFieldEchoLocate{0x0843};

// The exchange search, from 0x1000.
inline constexpr CallSite kSearchPromptLocate{0x1011};
inline constexpr CallSite kSearchAreaLocate{0x1014};
inline constexpr CallSite kSearchDashLocate{0x1019};
inline constexpr CallSite kSearchExchangeLocate{0x101C};
inline constexpr CallSite kSearchSearchingLocate{0x1021};
inline constexpr CallSite kSearchOpen{0x1025};
inline constexpr CallSite kSearchKeepCity{0x1026};
inline constexpr CallSite kSearchAtEnd{0x1027};
inline constexpr CallSite kSearchNotFoundClose{0x1028};
inline constexpr CallSite kSearchNotFoundLocate{0x1029};
inline constexpr CallSite kSearchApologyLocate{0x102B};
inline constexpr CallSite kSearchRead{0x1030};
inline constexpr CallSite kSearchFoundLocate{0x103F};
inline constexpr CallSite kSearchCityLocate{0x1041};
inline constexpr CallSite kSearchAreaEntryLocate{0x1044};
inline constexpr CallSite kSearchConfirmationLocate{0x1047};
inline constexpr CallSite kSearchFoundClose{0x104A};
inline constexpr CallSite kSearchMatchLine{0x104C};

// The reachable-cities listing, from 0x1800.
inline constexpr CallSite kListingOpen{0x180E};
inline constexpr CallSite kListingAtEnd{0x180F};
inline constexpr CallSite kListingRead{0x1810};
inline constexpr CallSite kListingClose{0x181E};

// The city lines of --list --json, --city and --area, from 0x3400.
inline constexpr CallSite kCityLinesOpen{0x3410};
inline constexpr CallSite kCityLinesAtEnd{0x3411};
inline constexpr CallSite kCityLinesRead{0x3412};
inline constexpr CallSite kCityLinesNumber{0x3413};
inline constexpr CallSite kCityLinesClose{0x3420};
// The index that --city builds beside its reading of the city lines.
inline constexpr CallSite kCityIndexRead{0x3440};

// The lookups without a screen, from 0x3000: the passes are the screens' own, so only the
// closes after them are their own calls.
inline constexpr CallSite kOnceSearchClose{0x3010};
inline constexpr CallSite kOnceListingClose{0x3020};

// The index of a directory file's answers, from 0x3800.
inline constexpr CallSite kIndexOpen{0x3810};
inline constexpr CallSite kIndexRead{0x3812};
inline constexpr CallSite kIndexClose{0x3820};

}  // namespace voradial::place
