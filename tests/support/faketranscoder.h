#pragma once

// Test helpers around fake_transcoder (tests/support/faketranscoder_main.cpp, whose
// header comment documents the script language): a stand-in for ffmpeg that prints
// scripted output, can ask the overwrite question, records its argument list and
// exits with a given code or crashes. Link the `faketranscoder` library
// (tests/support/faketranscoder.cmake); it also builds the program.
//
//     FakeTranscoder::Script script(dir.filePath("fake.txt"));
//     script.write("argv " + dir.filePath("argv-%n") + "\n"
//                  "stderr frame=1 time=00:00:41.50 bitrate=1\\r\n"
//                  "output 1000\n");
//     runner.setProgram(FakeTranscoder::program());
//     ... run ...
//     QStringList args = FakeTranscoder::readArgv(dir.filePath("argv-1"));

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FakeTranscoder {

// Absolute path of the fake_transcoder program.
QString program();

// The environment variable that names the script.
const char *scriptVariable();

// A script file. write() replaces its text, resets the run counter and points the
// environment variable of this process (and so of every child it starts) at it; the
// destructor unsets the variable.
class Script
{
public:
    explicit Script(const QString &path);
    ~Script();
    bool write(const QString &text);
    // Number of runs since the last write().
    int runs() const;
    QString path() const { return m_path; }

private:
    QString m_path;
};

// The arguments recorded by an "argv PATH" command (one run).
QStringList readArgv(const QString &path);

} // namespace FakeTranscoder
