// End-to-end test runner: a QCoreApplication for QProcess and the picture decoders; no GUI,
// since the tests look at the program only through their own X server.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
