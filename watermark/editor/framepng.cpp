#include "framepng.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <array>
#include <cstring>

namespace {

// CRC-32 of the PNG chunks (ISO 3309, the polynomial 0xEDB88320 reflected).
const std::array<quint32, 256> &crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

quint32 crc32(const char *data, int size, quint32 crc = 0)
{
    const std::array<quint32, 256> &table = crcTable();
    crc = ~crc;
    for (int i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// length, type, data, CRC of type and data
void appendChunk(QByteArray &out, const char type[4], const char *data, int size)
{
    appendBigEndian(out, quint32(size));
    const int typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    appendBigEndian(out, crc32(out.constData() + typeAt, size + 4));
}

} // namespace

namespace FramePng {

bool write(const QImage &image, const QString &path, QString *why)
{
    const auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (image.isNull())
        return failed(QStringLiteral("no picture"));
    const int width = image.width();
    const int height = image.height();
    const int rowBytes = 1 + 4 * width; // filter type, then R G B A per pixel

    // One buffer per thread, kept: a frame's rows need no fresh memory.
    static thread_local QByteArray rows;
    rows.resize(rowBytes * height);
    // A row alone carries no colour table.
    const QImage source = image.colorCount() > 0 ? image.convertToFormat(QImage::Format_ARGB32) : image;
    for (int y = 0; y < height; ++y) {
        char *out = rows.data() + y * rowBytes;
        *out = 0; // no filter
        // The row in PNG's byte order, straight alpha, as Qt's own conversion gives it;
        // a row at a time, so no picture-sized memory is needed.
        const QImage row(source.constScanLine(y), width, 1, source.bytesPerLine(), source.format());
        const QImage rgba = row.convertToFormat(QImage::Format_RGBA8888);
        std::memcpy(out + 1, rgba.constScanLine(0), size_t(4 * width));
    }
    // qCompress gives the zlib stream PNG asks for, after a 4-byte length of its own.
    const QByteArray deflated = qCompress(rows, 1);
    if (deflated.size() <= 4)
        return failed(QStringLiteral("the picture could not be compressed"));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(deflated.size() + 64);
    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter method, no interlace
    appendChunk(png, "IHDR", header.constData(), header.size());
    appendChunk(png, "IDAT", deflated.constData() + 4, deflated.size() - 4);
    appendChunk(png, "IEND", nullptr, 0);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(file.errorString());
    const bool written = file.write(png) == png.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.remove(); // no frame that ends early
        return failed(reason);
    }
    return true;
}

} // namespace FramePng
