#include "ShotSamples.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace vellumo::test {

namespace {

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

} // namespace

QImage sampleImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0x20, 0x20));
    QPainter painter(&image);
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()),
                     QColor(0x20, 0x40, 0xE0));
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(255, 255, 255, 60));
    band.setColorAt(1, QColor(0, 0, 0, 60));
    painter.fillRect(image.rect(), band);
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.write(image);
    return buffer.data();
}

QByteArray encoded(QSize size, const char *format)
{
    return encoded(sampleImage(size), format);
}

QByteArray craftedPng(quint32 width, quint32 height)
{
    QByteArray header = bigEndian(width) + bigEndian(height);
    header.append(char(8)); // bit depth
    header.append(char(2)); // RGB
    header.append(QByteArray(3, '\0'));
    const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4); // zlib stream without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) +
           chunk("IEND", QByteArray());
}

} // namespace vellumo::test
