#pragma once

// The Qt Test programs of one test folder are one executable: linking the window library and Qt
// once per folder instead of once per test. ctest still starts every test in a process of its
// own, naming it on the command line (`kestrix_qtests_app_ui test_mainwindow`), so that each
// test keeps its own application object, settings and environment as it had as a program of its
// own. A test file ends with KESTRIX_QTEST_MAIN(TestClass) where it would say QTEST_MAIN; the
// name comes from the build (KESTRIX_QTEST_NAME, the name ctest shows).

#include <QApplication>
#include <QTest>

namespace kestrix::qtests {

using Runner = int (*)(int argc, char** argv);

// Makes `runner` the test called `name`; two tests of one name stop the program at its start.
bool registerTest(const char* name, Runner runner);

} // namespace kestrix::qtests

// The body is Qt's own QTEST_MAIN with the application made the same way.
#define KESTRIX_QTEST_MAIN(TestObject)                                                             \
    namespace {                                                                                    \
    int kestrixRunQTest(int argc, char** argv)                                                     \
    {                                                                                              \
        QTest::Internal::callInitMain<TestObject>();                                               \
        QTEST_MAIN_SETUP()                                                                         \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] const bool kestrixQTestRegistered =                                           \
        kestrix::qtests::registerTest(KESTRIX_QTEST_NAME, &kestrixRunQTest);                       \
    }

// For a test with a main of its own (several test classes in one application object).
#define KESTRIX_QTEST_RUNNER(function)                                                             \
    namespace {                                                                                    \
    [[maybe_unused]] const bool kestrixQTestRegistered =                                           \
        kestrix::qtests::registerTest(KESTRIX_QTEST_NAME, &function);                              \
    }
