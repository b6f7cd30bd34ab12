#pragma once

#include <QString>
#include <QtPlugin>

namespace kx {

// The maker's part-data-manager API, as the plug-in in the API folder of a PARTdataManager
// installation provides it. Methods raise std::exception with the component's message when the
// call fails.
class PartDataManagerApi
{
public:
    virtual ~PartDataManagerApi() = default;

    // SetSoftwareDir: the installation's software folder; called once after loading.
    virtual void setSoftwareDir(const QString& folder) = 0;
    // GetPart(partNo).OffersDrillTemplate.
    virtual bool offersDrillTemplate(qint32 partNo) = 0;
    // HasCad: whether a model exists for the article, its length and configuration.
    virtual bool hasCad(qint32 partNo, double length, const QString& itemsXml) = 0;
    // Open and OpenWithDrillTemplate: language is two upper-case letters; reserved is 0.
    virtual void open(qint32 partNo, double length, const QString& itemsXml, const QString& language,
                      const QString& customerPartNo, qint32 reserved) = 0;
    virtual void openWithDrillTemplate(qint32 partNo, double length, const QString& itemsXml,
                                       const QString& language, const QString& customerPartNo,
                                       qint32 reserved) = 0;
};

} // namespace kx

#define KestrixPartDataManagerApi_iid "com.norvane.Kestrix.PartDataManagerApi/1.0"
Q_DECLARE_INTERFACE(kx::PartDataManagerApi, KestrixPartDataManagerApi_iid)
