#pragma once

#include "catalogue/additionalsearchkeys.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kx {

// What the additional-search-key dialog writes back into the data folder when it closes.

// "Key=PartNo;ID1;ID2;DocLink;PhotoPath;SymbolPath;AddInfo1;AddInfo2;AddInfo3;AddInfo4"
QString searchKeyLine(const AddSearchKey& key);

// The dialog's outcome for one article.
struct SearchKeyEdit
{
    bool confirmed = false;
    AddSearchKey key;                  // the fields; key.key is the customer number
    std::optional<QString> replaceKey; // the key selected in the key box, when one was
    QString partNo;                    // the focused row's part number
    // Product filter i: nullopt when its box was not offered, else the box's state.
    std::array<std::optional<bool>, 9> filterChecked;
    std::array<bool, 9> rowInFilter{};
    // Information column i (1..4): the field's text when the column may be edited.
    std::array<std::optional<QString>, 4> info;
    // The file names the loaders used ("ProductFilter<i>*.txt", "AdditionalInformation<i>*.txt").
    std::array<QString, 9> filterFiles;
    std::array<QString, 4> infoFiles;
};

struct SearchKeyWriteResult
{
    bool keyWritten = false;
    // The selected key has no line in the file any more: nothing was written at all.
    bool keyGone = false;
    // Filter i now holds the article (set only for the files written).
    std::array<std::optional<bool>, 9> filterFlags;
    // Information column i's new text for the row (set only for the files written).
    std::array<std::optional<QString>, 4> info;
    // Files that could not be written; each stays as it was.
    QStringList failedFiles;
};

// Applies the outcome to the files of folder: the key line (confirmed, customer number given,
// "AdditionalSearchkey.txt" present: appended, or replacing the selected key's first line), then,
// confirmed or not, the filter files whose box differs from the row and the editable information
// files. A failed write skips that file and goes on.
SearchKeyWriteResult writeSearchKeyEdit(const QString& folder, const SearchKeyEdit& edit);

} // namespace kx
