/*
 * Builds the keys of the numbered setting families. Each function joins a fixed name part with the
 * number and pairs the result with a default, which may itself depend on the number.
 */
#include "base/settings.h"

namespace kx::settings {

namespace {
QString numbered(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}
} // namespace

IntAt colWidth(int column)
{
    // Only columns 0..4 have their own default; any other number, negative ones included, gets the
    // information-column width, e.g. colWidth(7) is "ColWidth7" with 50.
    const int fallback = column >= 0 && column < int(std::size(kColumnWidthDefaults))
                             ? kColumnWidthDefaults[column]
                             : kInformationColumnWidth;
    return {numbered("ColWidth", column), fallback};
}

IntAt colPos(int column)
{
    return {numbered("ColPos", column), column};
}

TextAt histPartNo(int k)
{
    return {numbered("HistPARTNO_", k), QLatin1String(kHistoryEmpty)};
}

TextAt histType(int k)
{
    return {numbered("HistTYPE_", k), QLatin1String(kHistoryEmpty)};
}

TextAt histId1(int k)
{
    return {numbered("HistID1_", k), QLatin1String(kHistoryEmpty)};
}

TextAt histId2(int k)
{
    return {numbered("HistID2_", k), QLatin1String(kHistoryEmpty)};
}

TextAt histTimestamp(int k)
{
    return {numbered("HistTIMESTAMP_", k), QLatin1String(kHistoryEmpty)};
}

IntAt functionKeyAction(int n)
{
    // The number sits between a prefix and a suffix, e.g. n = 5 gives "F5L", with "no action" as
    // the default.
    return {QLatin1Char('F') + QString::number(n) + QLatin1Char('L'), kNoFunctionKeyAction};
}

BoolAt multiSelect(int n)
{
    return {numbered("MulitSelect", n), (n >= 1 && n <= 5) || n == 17};
}

BoolAt addLinkLanguage(int n)
{
    return {numbered("AddLinkLanguage", n), false};
}

IntAt addLinkLanguageItemIndex(int n)
{
    static constexpr int defaults[kAddLinkLanguageCount] = {5, 6, 9, 10};
    // Only 1..4 index the table, e.g. n = 3 defaults to 9; any other number defaults to 0.
    return {numbered("AddLinkLanguageItemIndex", n),
            n >= 1 && n <= kAddLinkLanguageCount ? defaults[n - 1] : 0};
}

BoolAt exportColumn(int i)
{
    return {numbered("Exp", i), i >= 0 && i <= 4};
}

IntAt exportSortPosition(int i)
{
    return {numbered("SortExp", i), i};
}

BoolAt exportLink(int i)
{
    return {numbered("ExpL", i), false};
}

TextAt partsListName(int n, const QString& label)
{
    // Example: the label "List" and n = 2 give the default "List 2".
    return {numbered("PartsList", n), label + QLatin1Char(' ') + QString::number(n)};
}

BytesKey partsListStream(int n)
{
    return {numbered("PartsListStream", n)};
}

IntAt partsListColumn20Width(int n)
{
    // Here the number leads the name: n = 3 gives "3ColW20".
    return {QString::number(n) + QLatin1String("ColW20"), kColumn20Width};
}

} // namespace kx::settings
