// A stand-in for the maker's part-data-manager API, built for the tests: it writes every call,
// one line each, into "calls.log" of the software folder it is given, and answers from marker
// files there ("nocad", "drill", "fail": one part number a line).
#include "integration/partdatamanagerapi.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTextStream>
#include <stdexcept>

namespace {

// Q_PLUGIN_METADATA and Q_INTERFACES let QPluginLoader load this class and cast it to
// PartDataManagerApi, the same way the real component is loaded.
class TestPartDataManager : public QObject, public kx::PartDataManagerApi
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KestrixPartDataManagerApi_iid)
    Q_INTERFACES(kx::PartDataManagerApi)

public:
    // Every later marker lookup and log line resolves against this folder, so it has to be the
    // first call.
    void setSoftwareDir(const QString& folder) override
    {
        m_folder = folder;
        log(QStringLiteral("SetSoftwareDir|") + folder);
    }
    // The fail marker is checked before any answer, so a part listed there throws.
    bool offersDrillTemplate(qint32 partNo) override
    {
        check(partNo);
        return listed(QStringLiteral("drill"), partNo);
    }
    // Answers true unless the part is listed in "nocad". The call is logged only after the fail
    // check has passed.
    bool hasCad(qint32 partNo, double length, const QString& itemsXml) override
    {
        check(partNo);
        log(QStringLiteral("HasCad|%1|%2|%3").arg(partNo).arg(length).arg(itemsXml));
        return !listed(QStringLiteral("nocad"), partNo);
    }
    // Open only logs its arguments and answers nothing from the markers. The multi-argument arg
    // fills the three strings in order.
    void open(qint32 partNo, double length, const QString& itemsXml, const QString& language,
              const QString& customerPartNo, qint32 reserved) override
    {
        log(QStringLiteral("Open|%1|%2|%3|%4|%5|%6")
                .arg(partNo).arg(length).arg(itemsXml, language, customerPartNo).arg(reserved));
    }
    void openWithDrillTemplate(qint32 partNo, double length, const QString& itemsXml, const QString& language,
                               const QString& customerPartNo, qint32 reserved) override
    {
        log(QStringLiteral("OpenWithDrillTemplate|%1|%2|%3|%4|%5|%6")
                .arg(partNo).arg(length).arg(itemsXml, language, customerPartNo).arg(reserved));
    }

private:
    // Matches whole lines exactly against the decimal part number. A missing marker file means the
    // part is not listed.
    bool listed(const QString& marker, qint32 partNo) const
    {
        QFile file(QDir(m_folder).filePath(marker));
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        return QString::fromUtf8(file.readAll()).split(u'\n').contains(QString::number(partNo));
    }
    // Throwing std::runtime_error lets a test drive the caller's handling of a component that
    // fails mid-call.
    void check(qint32 partNo) const
    {
        if (listed(QStringLiteral("fail"), partNo)) {
            throw std::runtime_error("catalogue data damaged");
        }
    }
    // The log is reopened in append mode on every call, so lines accumulate across calls and
    // instances. If the file cannot be opened, the line is dropped.
    void log(const QString& line) const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("calls.log")));
        if (file.open(QIODevice::Append)) {
            file.write(line.toUtf8() + '\n');
        }
    }

    QString m_folder;
};

} // namespace

#include "testpartdatamanager.moc"
