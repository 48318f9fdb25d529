/*
 * Compresses and restores byte buffers with a 4096-byte sliding window and an adaptive Huffman
 * code. The packer finds the longest earlier match through binary search trees over the window and
 * sends either a literal or a length with a distance. Both sides start from the same Huffman tree
 * and update it after every symbol, so they stay in step only while they make the same changes in
 * the same order. The packed data carries neither its text size nor an end mark, so the caller
 * must keep the size for unpacking. A coder serves one call, as its buffers are not reset.
 */
#include "objectstore/Lzh.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int N = 4096;
constexpr int F = 60;
// Matches of up to 2 bytes are sent as literals, so coded lengths run from 3 to 60.
constexpr int THRESHOLD = 2;
// One past the last window position; it marks an empty link in the search trees.
constexpr int NIL = N;
// 256 literals plus the 58 lengths from 3 to 60 give 314 symbols.
constexpr int N_CHAR = 256 - THRESHOLD + F;
// A binary tree with 314 leaves has 627 nodes; the root is the last one, 626.
constexpr int T = N_CHAR * 2 - 1;
constexpr int R = T - 1;
constexpr unsigned MAX_FREQ = 0x8000;

// The static prefix code of the upper six position bits, assigned canonically by length.
struct PositionCode {
    std::array<uint8_t, 64> encodeLength{};
    std::array<uint8_t, 64> encodeCode{}; // left-aligned in 8 bits
    std::array<uint8_t, 256> decodeValue{};
    std::array<uint8_t, 256> decodeLength{};

    PositionCode() {
        unsigned code = 0;
        int previousLength = 3;
        for (int u = 0; u < 64; ++u) {
            // The lengths fill the 8-bit space exactly: 32 + 3*16 + 8*8 + 12*4 + 24*2 + 16 = 256,
            // so every byte decodes to a value.
            const int length = u == 0 ? 3 : u < 4 ? 4 : u < 12 ? 5 : u < 24 ? 6 : u < 48 ? 7 : 8;
            // Moving to a longer code appends zero bits. After u = 0 the counter is 1, so u = 1
            // gets 0010, left-aligned as 0x20.
            code <<= (length - previousLength);
            previousLength = length;
            encodeLength[size_t(u)] = uint8_t(length);
            encodeCode[size_t(u)] = uint8_t(code << (8 - length));
            const unsigned first = code << (8 - length);
            // All bytes that begin with this code lead to u, which lets the decoder look up 8 bits
            // at once whatever the code's length.
            for (unsigned i = first; i < first + (1u << (8 - length)); ++i) {
                decodeValue[i] = uint8_t(u);
                decodeLength[i] = uint8_t(length);
            }
            ++code;
        }
    }
};

const PositionCode& positionCode() {
    static const PositionCode code;
    return code;
}

class LzhCoder {
public:
    LzhCoder()
        : textBuf(N + F - 1, 0), lson(N + 1), dad(N + 1), rson(N + 257), freq(T + 1), prnt(T + N_CHAR),
          son(T) {}

    QByteArray pack(const uint8_t* input, size_t size);
    QByteArray unpack(const uint8_t* input, size_t size, int64_t textSize);

private:
    void startHuff();
    void reconst();
    void update(int c);
    void initTree();
    void insertNode(int r);
    void deleteNode(int p);
    void putCode(int length, unsigned code);
    void encodeChar(unsigned c);
    void encodePosition(unsigned c);
    void encodeEnd();
    // Tops the bit buffer up to more than 8 bits (zeros past the end of the input).
    void fillGetBuf();
    int getBit();
    int getByte();
    int decodeChar();
    int decodePosition();

    // The F - 1 bytes behind the window repeat its beginning, so a string starting near the end
    // can be compared without wrapping.
    std::vector<uint8_t> textBuf;
    // Links by window position. The entries of rson above N are the 256 roots, one per first byte;
    // the entry of dad at NIL takes the writes made for missing children.
    std::vector<int> lson, dad, rson;
    std::vector<unsigned> freq;
    // son holds the first of two neighbouring children, or T + symbol for a leaf; prnt at T +
    // symbol gives that symbol's leaf.
    std::vector<int> prnt, son;
    int matchPosition = 0;
    int matchLength = 0;

    // bit output
    unsigned putBuf = 0;
    // Bits waiting at the top of putBuf, fewer than 8 between calls.
    int putLen = 0;
    QByteArray out;
    // bit input
    unsigned getBuf = 0;
    int getLen = 0;
    const uint8_t* in = nullptr;
    size_t inSize = 0;
    size_t inPos = 0;
};

void LzhCoder::startHuff() {
    // Every symbol starts with frequency 1, so unseen symbols have a code from the beginning.
    for (int i = 0; i < N_CHAR; ++i) {
        freq[size_t(i)] = 1;
        son[size_t(i)] = i + T;
        prnt[size_t(i + T)] = i;
    }
    for (int i = 0, j = N_CHAR; j <= R; i += 2, ++j) {
        freq[size_t(j)] = freq[size_t(i)] + freq[size_t(i + 1)];
        son[size_t(j)] = i;
        prnt[size_t(i)] = prnt[size_t(i + 1)] = j;
    }
    // A sentinel larger than any node's frequency, which ends the search in update without a
    // bounds check.
    freq[T] = 0xFFFF;
    // The root's parent is 0, which ends the climb in update; node 0 has the lowest rank and is
    // never a parent.
    prnt[R] = 0;
}

void LzhCoder::reconst() {
    int j = 0;
    for (int i = 0; i < T; ++i)
        if (son[size_t(i)] >= T) {
            // Halving rounds up so that a frequency of 1 stays 1 and no symbol drops out of the
            // tree.
            freq[size_t(j)] = (freq[size_t(i)] + 1) / 2;
            son[size_t(j)] = son[size_t(i)];
            ++j;
        }
    for (int i = 0, j2 = N_CHAR; j2 < T; i += 2, ++j2) {
        const unsigned f = freq[size_t(i)] + freq[size_t(i + 1)];
        freq[size_t(j2)] = f;
        int k = j2 - 1;
        // Nodes must stay sorted by frequency, so the new parent is slid in behind the last node
        // that is not heavier.
        while (f < freq[size_t(k)])
            --k;
        ++k;
        for (int m = j2; m > k; --m) {
            freq[size_t(m)] = freq[size_t(m - 1)];
            son[size_t(m)] = son[size_t(m - 1)];
        }
        freq[size_t(k)] = f;
        son[size_t(k)] = i;
    }
    for (int i = 0; i < T; ++i) {
        const int k = son[size_t(i)];
        if (k >= T)
            prnt[size_t(k)] = i;
        else
            prnt[size_t(k)] = prnt[size_t(k + 1)] = i;
    }
}

void LzhCoder::update(int c) {
    // The root counts all symbols, beginning at 314, so the first rebuild comes after 32454
    // updates. Packer and unpacker reach it at the same symbol.
    if (freq[R] == MAX_FREQ) reconst();
    c = prnt[size_t(c + T)];
    do {
        const unsigned k = ++freq[size_t(c)];
        int l = c + 1;
        // A node that outgrows its right neighbour changes places with the last node still lighter
        // than it, which keeps the order sorted. With frequencies 3, 3, 3, 5, the first node
        // growing to 4 swaps with the third. The climb then goes on from the new place.
        if (k > freq[size_t(l)]) {
            while (k > freq[size_t(++l)]) {
            }
            --l;
            freq[size_t(c)] = freq[size_t(l)];
            freq[size_t(l)] = k;
            const int i = son[size_t(c)];
            prnt[size_t(i)] = l;
            if (i < T) prnt[size_t(i + 1)] = l;
            const int j = son[size_t(l)];
            son[size_t(l)] = i;
            prnt[size_t(j)] = c;
            if (j < T) prnt[size_t(j + 1)] = c;
            son[size_t(c)] = j;
            c = l;
        }
    } while ((c = prnt[size_t(c)]) != 0);
}

void LzhCoder::initTree() {
    for (int i = N + 1; i <= N + 256; ++i)
        rson[size_t(i)] = NIL;
    // NIL as parent means the position is in no search tree, which deleteNode tests first.
    for (int i = 0; i < N; ++i)
        dad[size_t(i)] = NIL;
}

void LzhCoder::insertNode(int r) {
    // A root has only a right link, so the first step is forced to the right.
    int cmp = 1;
    const uint8_t* key = &textBuf[size_t(r)];
    int p = N + 1 + key[0];
    rson[size_t(r)] = lson[size_t(r)] = NIL;
    matchLength = 0;
    for (;;) {
        if (cmp >= 0) {
            if (rson[size_t(p)] != NIL)
                p = rson[size_t(p)];
            else {
                rson[size_t(p)] = r;
                dad[size_t(r)] = p;
                return;
            }
        } else {
            if (lson[size_t(p)] != NIL)
                p = lson[size_t(p)];
            else {
                lson[size_t(p)] = r;
                dad[size_t(r)] = p;
                return;
            }
        }
        int i = 1;
        for (; i < F; ++i)
            if ((cmp = int(key[i]) - int(textBuf[size_t(p + i)])) != 0) break;
        if (i > THRESHOLD) {
            if (i > matchLength) {
                // Distances are stored less one: 0 means the byte just before r.
                matchPosition = ((r - p) & (N - 1)) - 1;
                if ((matchLength = i) >= F) break;
            }
            if (i == matchLength) {
                // Among matches of equal length the nearest wins, because small distances get
                // shorter codes.
                const int c = ((r - p) & (N - 1)) - 1;
                if (c < matchPosition) matchPosition = c;
            }
        }
    }
    // All F bytes agree, so r takes over the place of p. The newer position stays in the window
    // longer and gives shorter distances.
    dad[size_t(r)] = dad[size_t(p)];
    lson[size_t(r)] = lson[size_t(p)];
    rson[size_t(r)] = rson[size_t(p)];
    dad[size_t(lson[size_t(p)])] = r;
    dad[size_t(rson[size_t(p)])] = r;
    if (rson[size_t(dad[size_t(p)])] == p)
        rson[size_t(dad[size_t(p)])] = r;
    else
        lson[size_t(dad[size_t(p)])] = r;
    dad[size_t(p)] = NIL;
}

void LzhCoder::deleteNode(int p) {
    if (dad[size_t(p)] == NIL) return;
    int q;
    if (rson[size_t(p)] == NIL) {
        q = lson[size_t(p)];
    } else if (lson[size_t(p)] == NIL) {
        q = rson[size_t(p)];
    } else {
        // With two children, the largest node of the left subtree moves up, as it keeps the order
        // on both sides.
        q = lson[size_t(p)];
        if (rson[size_t(q)] != NIL) {
            do {
                q = rson[size_t(q)];
            } while (rson[size_t(q)] != NIL);
            rson[size_t(dad[size_t(q)])] = lson[size_t(q)];
            dad[size_t(lson[size_t(q)])] = dad[size_t(q)];
            lson[size_t(q)] = lson[size_t(p)];
            dad[size_t(lson[size_t(p)])] = q;
        }
        rson[size_t(q)] = rson[size_t(p)];
        dad[size_t(rson[size_t(p)])] = q;
    }
    dad[size_t(q)] = dad[size_t(p)];
    if (rson[size_t(dad[size_t(p)])] == p)
        rson[size_t(dad[size_t(p)])] = q;
    else
        lson[size_t(dad[size_t(p)])] = q;
    dad[size_t(p)] = NIL;
}

void LzhCoder::putCode(int length, unsigned code) {
    // code is left-aligned in 16 bits and goes in behind the waiting bits.
    putBuf = (putBuf | (code >> putLen)) & 0xFFFF;
    if ((putLen += length) >= 8) {
        out.append(char(putBuf >> 8));
        if ((putLen -= 8) >= 8) {
            out.append(char(putBuf & 0xFF));
            putLen -= 8;
            // Bits pushed out of putBuf by the waiting ones are recovered from code: with 5
            // waiting and 12 new bits, two bytes leave and the last bit is placed at the top.
            putBuf = (code << (length - putLen)) & 0xFFFF;
        } else {
            putBuf = (putBuf << 8) & 0xFFFF;
        }
    }
}

void LzhCoder::encodeChar(unsigned c) {
    unsigned code = 0;
    int length = 0;
    int k = prnt[size_t(c + T)];
    do {
        code >>= 1;
        // Siblings begin at even positions, so an odd position is the 1 branch. Going from leaf to
        // root, each shift makes room so that the bit nearest the root ends up first.
        if (k & 1) code += 0x8000;
        ++length;
    } while ((k = prnt[size_t(k)]) != R);
    putCode(length, code);
    // Only after the code is written: the unpacker must read the symbol with the old tree before
    // it can make the same update.
    update(int(c));
}

void LzhCoder::encodePosition(unsigned c) {
    const PositionCode& pc = positionCode();
    const unsigned upper = c >> 6;
    putCode(pc.encodeLength[upper], unsigned(pc.encodeCode[upper]) << 8);
    putCode(6, (c & 0x3F) << 10);
}

void LzhCoder::encodeEnd() {
    // Pads the last byte with zero bits.
    if (putLen) out.append(char(putBuf >> 8));
}

void LzhCoder::fillGetBuf() {
    while (getLen <= 8) {
        const unsigned i = inPos < inSize ? in[inPos++] : 0;
        getBuf = (getBuf | (i << (8 - getLen))) & 0xFFFF;
        getLen += 8;
    }
}

int LzhCoder::getBit() {
    fillGetBuf();
    const int bit = (getBuf >> 15) & 1;
    getBuf = (getBuf << 1) & 0xFFFF;
    --getLen;
    return bit;
}

int LzhCoder::getByte() {
    fillGetBuf();
    const unsigned value = getBuf;
    getBuf = (getBuf << 8) & 0xFFFF;
    getLen -= 8;
    return int(value >> 8);
}

int LzhCoder::decodeChar() {
    int c = son[R];
    while (c < T) {
        c += getBit();
        c = son[size_t(c)];
    }
    c -= T;
    update(c);
    return c;
}

int LzhCoder::decodePosition() {
    const PositionCode& pc = positionCode();
    int i = getByte();
    const int c = int(pc.decodeValue[size_t(i)]) << 6;
    // The byte read already holds 8 minus length of the six low bits, so length minus 2 are still
    // to come. For position 100 the byte is 0010 1001, two more bits 00 follow, and 64 + 36
    // results.
    int j = pc.decodeLength[size_t(i)] - 2;
    while (j-- > 0)
        i = (i << 1) + getBit();
    return c | (i & 0x3F);
}

QByteArray LzhCoder::pack(const uint8_t* input, size_t size) {
    if (size == 0) return QByteArray();
    out.reserve(qsizetype(size / 2 + 16));
    size_t inputPos = 0;
    startHuff();
    initTree();
    int s = 0;
    int r = N - F;
    // The unpacker fills its window with the same blanks, so matches may reach back before the
    // start of the text.
    for (int i = s; i < r; ++i)
        textBuf[size_t(i)] = ' ';
    int len = 0;
    for (; len < F && inputPos < size; ++len)
        textBuf[size_t(r + len)] = input[inputPos++];
    // Enters the strings that begin in the blanks, so leading spaces can match; r comes last
    // because its match result must be the one that remains.
    for (int i = 1; i <= F; ++i)
        insertNode(r - i);
    insertNode(r);
    do {
        // Near the end of the text the comparison runs into bytes that are not part of it, so the
        // match is cut to what is left.
        if (matchLength > len) matchLength = len;
        if (matchLength <= THRESHOLD) {
            matchLength = 1;
            encodeChar(textBuf[size_t(r)]);
        } else {
            encodeChar(unsigned(255 - THRESHOLD + matchLength));
            encodePosition(unsigned(matchPosition));
        }
        const int lastMatchLength = matchLength;
        int i = 0;
        for (; i < lastMatchLength && inputPos < size; ++i) {
            const uint8_t c = input[inputPos++];
            // The string at s must leave the tree before its byte is overwritten, as the tree's
            // order depends on the old text.
            deleteNode(s);
            textBuf[size_t(s)] = c;
            // Keeps the copy behind the window in step with its beginning.
            if (s < F - 1) textBuf[size_t(s + N)] = c;
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            insertNode(r);
        }
        // With the input used up, the window still moves on for the rest of the match, but len
        // shrinks and only positions with text left are entered.
        while (i++ < lastMatchLength) {
            deleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) insertNode(r);
        }
    } while (len > 0);
    encodeEnd();
    return out;
}

QByteArray LzhCoder::unpack(const uint8_t* input, size_t size, int64_t textSize) {
    QByteArray text;
    if (textSize <= 0) return text;
    text.resize(qsizetype(textSize));
    char* dst = text.data();
    in = input;
    inSize = size;
    inPos = 0;
    startHuff();
    for (int i = 0; i < N - F; ++i)
        textBuf[size_t(i)] = ' ';
    int r = N - F;
    int64_t count = 0;
    while (count < textSize) {
        const int c = decodeChar();
        if (c < 256) {
            dst[count++] = char(c);
            textBuf[size_t(r++)] = uint8_t(c);
            r &= (N - 1);
        } else {
            const int i = (r - decodePosition() - 1) & (N - 1);
            const int j = c - 255 + THRESHOLD;
            // Copied byte by byte because a match may overlap its own output: distance 0 with
            // length 5 repeats the last byte five times. The test on count keeps a match from
            // writing past the text.
            for (int k = 0; k < j && count < textSize; ++k) {
                const uint8_t b = textBuf[size_t((i + k) & (N - 1))];
                dst[count++] = char(b);
                textBuf[size_t(r++)] = b;
                r &= (N - 1);
            }
        }
    }
    return text;
}

} // namespace

QByteArray LZHPack(const uint8_t* input, size_t size) {
    std::unique_ptr<LzhCoder> coder;
    try {
        coder = std::make_unique<LzhCoder>();
    } catch (const std::bad_alloc&) {
        throw ElzhException(QStringLiteral("LZH : Cannot get memory for dictionary tables"));
    }
    // Outside the try block, so only a failure to build the coder becomes ElzhException; a
    // bad_alloc raised while packing passes through unchanged.
    return coder->pack(input, size);
}

QByteArray LZHUnpack(const uint8_t* input, size_t size, int64_t textSize) {
    std::unique_ptr<LzhCoder> coder;
    try {
        coder = std::make_unique<LzhCoder>();
    } catch (const std::bad_alloc&) {
        throw ElzhException(QStringLiteral("LZH : Cannot get memory for dictionary tables"));
    }
    // textSize must be the size that was packed. If the input ends early, zero bits are decoded in
    // its place until textSize bytes are filled.
    return coder->unpack(input, size, textSize);
}
