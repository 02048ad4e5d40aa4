// The kernel-list store on the machine the tests run on, checked against lspci (Debian
// package pciutils), which finds and reads the same functions its own way: the count and
// every 64-byte record, byte for byte, in lspci's order. Skipped, with the reason, where
// the machine has no PCI functions to compare; CTest then counts the check as skipped.

#include "SysfsPciStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace {

const QString ParametersKey = QStringLiteral("Software\\HALDEX\\Velkor\\Parameters");
const QString KernelRoot = QStringLiteral("/sys/bus/pci/devices");

struct Function {
    QString Name;
    QByteArray Record;
};

// The functions of `lspci -D -x`: a line "DDDD:BB:DD.F description" each, followed by
// four lines "00: " to "30: " of sixteen bytes in hex.
std::vector<Function> ParseLspci(const QString& output, QString& problem)
{
    static const QRegularExpression head(
        QStringLiteral("^([0-9a-f]{4,8}:[0-9a-f]{2}:[0-9a-f]{2}\\.[0-7]) "));
    static const QRegularExpression bytes(QStringLiteral("^([0-9a-f]{2}):((?: [0-9a-f]{2}){16})$"));
    std::vector<Function> functions;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) continue;
        if (const QRegularExpressionMatch m = head.match(line); m.hasMatch()) {
            functions.push_back({m.captured(1), QByteArray()});
        } else if (const QRegularExpressionMatch m = bytes.match(line);
                   m.hasMatch() && !functions.empty()) {
            QByteArray& record = functions.back().Record;
            if (m.captured(1).toInt(nullptr, 16) != record.size()) {
                problem = QStringLiteral("out of order: ") + line;
                return {};
            }
            record += QByteArray::fromHex(m.captured(2).toLatin1());
        } else {
            problem = QStringLiteral("a line that is neither a function nor its bytes: ") + line;
            return {};
        }
    }
    return functions;
}

QByteArray StoreRecords(int& count)
{
    SysfsPciStore store(ParametersKey, KernelRoot);
    if (!store.OpenKey(ParametersKey, false)) return QByteArray();
    count = store.ReadInteger(QStringLiteral("NumDevices"));
    QByteArray records(qsizetype(count) * SysfsPciStore::RecordSize, '\0');
    records.resize(store.ReadBinaryData(QStringLiteral("PCICommonConfig"), records.data(),
                                        int(records.size())));
    return records;
}

TEST(PciFunctionsOfThisMachine, TheStoreHoldsWhatLspciShowsByteForByte)
{
    if (!QFileInfo(KernelRoot).isDir())
        GTEST_SKIP() << KernelRoot.toStdString()
                     << " is absent: this system keeps no kernel list of PCI functions";
    if (QDir(KernelRoot).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        GTEST_SKIP() << "this machine has no PCI functions (" << KernelRoot.toStdString()
                     << " is empty)";
    QString lspci = QStandardPaths::findExecutable(QStringLiteral("lspci"));
    if (lspci.isEmpty())
        lspci = QStandardPaths::findExecutable(
            QStringLiteral("lspci"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    ASSERT_FALSE(lspci.isEmpty())
        << "lspci is missing: install the Debian package pciutils (tools/setup-common.sh "
           "lists it with the other packages)";

    // A function's status bits may change while it works; the comparison counts when the
    // store read the same before and after lspci did.
    QString output;
    QByteArray records;
    int count = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int before = -1, after = -1;
        records = StoreRecords(before);
        QProcess process;
        process.start(lspci, {QStringLiteral("-D"), QStringLiteral("-x")});
        ASSERT_TRUE(process.waitForFinished(30000)) << "lspci did not finish";
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        output = QString::fromLocal8Bit(process.readAllStandardOutput());
        count = before;
        if (StoreRecords(after) == records && after == before) break;
    }
    std::cout << "lspci -D -x:\n" << output.toStdString();

    QString problem;
    const std::vector<Function> functions = ParseLspci(output, problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    if (functions.empty())
        GTEST_SKIP() << "lspci shows no PCI functions on this machine, though "
                     << KernelRoot.toStdString() << " has entries";
    ASSERT_EQ(count, int(functions.size()));
    ASSERT_EQ(records.size(), qsizetype(functions.size()) * SysfsPciStore::RecordSize);
    for (size_t i = 0; i < functions.size(); ++i) {
        SCOPED_TRACE(functions[i].Name.toStdString());
        ASSERT_EQ(functions[i].Record.size(), SysfsPciStore::RecordSize);
        EXPECT_EQ(records.mid(qsizetype(i) * 64, 64).toHex(' ').toStdString(),
                  functions[i].Record.toHex(' ').toStdString());
    }
    std::cout << "the store's " << count << " records match lspci's byte for byte\n";
}

} // namespace
