// kv-model-dump FILE.vyxabc
//
// Compiles a score file as the editor does (parsed document, then score model) and prints
// as JSON what the model holds (the fields: modeldump/KvModelDump.cpp). Exit codes: 0 done,
// 1 the file cannot be read, 2 usage, 3 the build raised an exception.
#include "modeldump/KvModelDump.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-model-dump FILE.vyxabc\n");
        return 2;
    }
    // Fonts and measuring need the font machinery of a GUI application, which runs
    // without a display here.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QString text;
    if (!KvReadTextFile(path, text)) {
        std::fprintf(stderr, "kv-model-dump: cannot read %s\n", argv[1]);
        return 1;
    }
    // The score view makes its off-screen graphics the measuring graphics before the first
    // compile; without a view a graphics that only measures stands in.
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    QJsonObject root;
    try {
        TVyx4ABCBuffer buffer(text);
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
        root = KvModelDump(model);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kv-model-dump: the build failed: %s\n", e.what());
        return 3;
    }
    root[QStringLiteral("file")] = path;
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}
