// The plain anchor of the program's start to its first shown window: a Qt program that reads and deciphers
// (Blowfish keyed by a RIPEMD-256 digest, each 8-byte block chained to the one before) the same catalog
// files, builds a hidden main window of the program's widgets by Qt class (a shape file written by
// bench_program_start), then shows an 800 x 600 window and ends after its first paint.
//   bench_first_window_plain <shape file> <catalog file>...
#include "FirstPaint.h"
#include "PlainWindow.h"

#include <QApplication>
#include <QFile>

#include <crypto++/blowfish.h>
#include <crypto++/ripemd.h>

#include <cstdio>
#include <cstring>

namespace {

// Deciphers the bytes in place: each block is the Blowfish decryption of its cipher block XOR the feedback,
// which then takes that cipher block (the cost of ours, whatever the key).
void decipher(QByteArray& bytes, const QByteArray& password) {
    CryptoPP::byte key[CryptoPP::RIPEMD256::DIGESTSIZE];
    CryptoPP::RIPEMD256().CalculateDigest(key, reinterpret_cast<const CryptoPP::byte*>(password.constData()),
                                          size_t(password.size()));
    CryptoPP::BlowfishDecryption decryption(key, sizeof key);
    CryptoPP::BlowfishEncryption encryption(key, sizeof key);
    CryptoPP::byte feedback[8];
    std::memset(feedback, 0xFF, sizeof feedback);
    encryption.ProcessBlock(feedback);
    auto* data = reinterpret_cast<CryptoPP::byte*>(bytes.data());
    const size_t whole = size_t(bytes.size()) / 8 * 8;
    for (size_t i = 0; i < whole; i += 8) {
        CryptoPP::byte cipher[8];
        std::memcpy(cipher, data + i, 8);
        decryption.ProcessBlock(data + i);
        for (int k = 0; k < 8; ++k) {
            data[i + size_t(k)] ^= feedback[k];
            feedback[k] ^= cipher[k];
        }
    }
    encryption.ProcessBlock(feedback);
    for (size_t i = whole; i < size_t(bytes.size()); ++i)
        data[i] ^= feedback[i - whole];
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <shape file> <catalog file>...\n", argv[0]);
        return 2;
    }
    benchfirst::ExitAfterFirstPaint exit;
    std::vector<benchplain::PlainWidget> shape;
    if (!benchplain::readShape(QString::fromLocal8Bit(argv[1]), shape)) {
        std::fprintf(stderr, "cannot read the shape file %s\n", argv[1]);
        return 1;
    }
    size_t checksum = 0;
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        QByteArray bytes = file.readAll();
        decipher(bytes, QByteArrayLiteral("anchor key"));
        checksum += bytes.isEmpty() ? 0 : size_t(uint8_t(bytes.back()));
    }
    const std::unique_ptr<QMainWindow> hidden = benchplain::plainWindow(shape, QSize(1200, 900));
    QWidget window;
    window.resize(800, 600);
    window.setProperty("checksum", qulonglong(checksum));
    window.show();
    return QApplication::exec();
}
