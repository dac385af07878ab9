#pragma once

#include <QByteArray>
#include <QFile>

// Reads a file from its current position in lines: a line is the bytes up to and
// including the next line feed, or up to the end of the file. Reads in large chunks;
// a line longer than maxLine bytes is handed out in pieces of maxLine bytes, so no
// file (however long its lines) makes the reader hold more than about maxLine bytes.
class TelemetryLineReader
{
public:
    explicit TelemetryLineReader(QFile &file, int maxLine = 1 << 20) : m_file(file), m_maxLine(maxLine) {}

    // The next line, or false at the end of the file.
    bool next(QByteArray &line);

private:
    QFile &m_file;
    int m_maxLine;
    QByteArray m_buffer;
    int m_pos = 0;
    int m_scanned = 0; // end of the bytes known to hold no line feed
    bool m_eof = false;
};
