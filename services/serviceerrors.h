#pragma once

#include <QString>
#include <stdexcept>

namespace kx {

// The general failure of a service call: a transport error, an XML template that cannot be
// built, a value that cannot be converted. The message is what the user sees in the error box,
// so it never carries the gateway key.
class ServiceError : public std::runtime_error
{
public:
    explicit ServiceError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// One class per service for answers that cannot be processed. They add nothing but their type,
// so a caller can tell which service failed.
class PricingError : public ServiceError
{
    using ServiceError::ServiceError;
};
class DeliveryDateError : public ServiceError
{
    using ServiceError::ServiceError;
};
class PdhDatasheetError : public ServiceError
{
    using ServiceError::ServiceError;
};
class PdhMediaAssetsError : public ServiceError
{
    using ServiceError::ServiceError;
};
class OrderIdError : public ServiceError
{
    using ServiceError::ServiceError;
};
class ConfigCheckError : public ServiceError
{
    using ServiceError::ServiceError;
};
class MisError : public ServiceError
{
    using ServiceError::ServiceError;
};

} // namespace kx
