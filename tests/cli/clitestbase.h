#pragma once

#include "cli/runner.h"
#include "minicatalogue.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace kx::test {

// Runs kestrix-cli in-process on the six-article catalogue, with settings and data of its own.
class CliTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keep the user's settings out of it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_DATA_HOME", config.path().toUtf8());
        resources = miniCatalogue();
    }

    // input: what the command reads from its standard input.
    int run(const QStringList& arguments, QByteArray input = {})
    {
        output.clear();
        errors.clear();
        QBuffer out(&output);
        out.open(QIODevice::WriteOnly);
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        QTextStream err(&errors);
        const int code = runCli(arguments, resources, out, err, &in);
        err.flush();
        return code;
    }

    QTemporaryDir config;
    MapResources resources;
    QByteArray output;
    QString errors;
};

} // namespace kx::test
