/*
 * Cuts a file into lines through a buffer that is refilled only when it holds no complete line or
 * full piece. m_pos marks the first byte not yet handed out, and m_scanned keeps a refill from
 * searching old bytes again.
 */
#include "telemetrylines.h"

bool TelemetryLineReader::next(QByteArray &line)
{
    const int chunk = 64 * 1024;
    for (;;) {
        // Bytes from m_pos up to m_scanned hold no line feed: a long line is searched once.
        const int lf = m_buffer.indexOf('\n', qMax(m_pos, m_scanned));
        // The limit includes the line feed: with m_maxLine 4, "abc\n" goes out whole, while
        // "abcd\n" becomes "abcd" and then "\n".
        if (lf >= 0 && lf - m_pos < m_maxLine) {
            line = m_buffer.mid(m_pos, lf + 1 - m_pos);
            m_pos = lf + 1;
            m_scanned = m_pos;
            return true;
        }
        if (m_buffer.size() - m_pos >= m_maxLine) {
            line = m_buffer.mid(m_pos, m_maxLine);
            m_pos += m_maxLine;
            // A line feed already found lies ahead of m_pos, so the next search must start there
            // and not at the buffer's end.
            m_scanned = lf < 0 ? m_buffer.size() : m_pos;
            return true;
        }
        m_scanned = m_buffer.size();
        if (m_eof) {
            if (m_pos >= m_buffer.size())
                return false;
            line = m_buffer.mid(m_pos);
            m_pos = m_buffer.size();
            return true;
        }
        m_buffer.remove(0, m_pos);
        // Both positions count from the buffer's start, so they move with the removed bytes.
        m_scanned -= m_pos;
        m_pos = 0;
        const int old = m_buffer.size();
        m_buffer.resize(old + chunk);
        const qint64 got = m_file.read(m_buffer.data() + old, chunk);
        m_buffer.resize(old + int(qMax<qint64>(got, 0)));
        // A read error (-1) ends the file just as 0 bytes do; what is buffered still goes out.
        if (got <= 0)
            m_eof = true;
    }
}
