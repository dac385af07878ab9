#include "telemetrylines.h"

bool TelemetryLineReader::next(QByteArray &line)
{
    const int chunk = 64 * 1024;
    for (;;) {
        const int lf = m_buffer.indexOf('\n', m_pos);
        if (lf >= 0 && lf - m_pos < m_maxLine) {
            line = m_buffer.mid(m_pos, lf + 1 - m_pos);
            m_pos = lf + 1;
            return true;
        }
        if (m_buffer.size() - m_pos >= m_maxLine) {
            line = m_buffer.mid(m_pos, m_maxLine);
            m_pos += m_maxLine;
            return true;
        }
        if (m_eof) {
            if (m_pos >= m_buffer.size())
                return false;
            line = m_buffer.mid(m_pos);
            m_pos = m_buffer.size();
            return true;
        }
        m_buffer.remove(0, m_pos);
        m_pos = 0;
        const int old = m_buffer.size();
        m_buffer.resize(old + chunk);
        const qint64 got = m_file.read(m_buffer.data() + old, chunk);
        m_buffer.resize(old + int(qMax<qint64>(got, 0)));
        if (got <= 0)
            m_eof = true;
    }
}
