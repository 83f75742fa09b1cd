#include "picture/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "picture/exif_orientation.h"
#include "picture/streaming_copy.h"

namespace vek {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// RunDecoder, whose frame holds nothing that needs destroying; the owner then destroys libjpeg's state.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    void (*standardEmit)(j_common_ptr, int) = nullptr;
    bool dataEnded = false;  // the file ended early: libjpeg decodes the rest as empty blocks
};

// What the user is told of libjpeg's fatal error (UTF-8): its own texts are English and technical.
const char* ReasonFor(int code) {
    switch (code) {
        case JERR_NO_SOI:
            return "JPEG ファイルではありません。";
        case JERR_INPUT_EMPTY:
            return "ファイルが空です。";
        case JERR_OUT_OF_MEMORY:
            return "メモリーが足りません。";
        case JERR_IMAGE_TOO_BIG:
        case JERR_WIDTH_OVERFLOW:
            return "画像が大きすぎます。";
        case JERR_ARITH_NOTIMPL:
        case JERR_NOTIMPL:
        case JERR_NOT_COMPILED:
        case JERR_CONVERSION_NOTIMPL:
        case JERR_BAD_PRECISION:
            return "この種類の JPEG には対応していません。";
        default:
            return "JPEG のデータが壊れています。";
    }
}

void ErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "%s", ReasonFor(cinfo->err->msg_code));
    std::longjmp(errors->jump, 1);
}

// Warnings (corrupt data, a premature end) leave a partial picture; they are not shown.
void IgnoreMessage(j_common_ptr) {}

void EmitMessage(j_common_ptr cinfo, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) errors->dataEnded = true;
    errors->standardEmit(cinfo, level);  // counts the warnings
}

// libjpeg's input from a FileReader, a buffer at a time. A read error or an early end gives libjpeg
// an end-of-image marker, as its own sources do, so a cut file comes out as a partial picture.
struct ReaderSource {
    static constexpr size_t kBufferSize = 64 * 1024;
    jpeg_source_mgr pub{};
    FileReader* reader = nullptr;
    std::vector<JOCTET> buffer;

    static void Init(j_decompress_ptr) {}
    static void Term(j_decompress_ptr) {}
    static boolean Fill(j_decompress_ptr cinfo) {
        auto* self = reinterpret_cast<ReaderSource*>(cinfo->src);
        size_t got = self->reader->Read(reinterpret_cast<char*>(self->buffer.data()), self->buffer.size());
        if (got == 0) {
            WARNMS(cinfo, JWRN_JPEG_EOF);
            self->buffer[0] = 0xFF;
            self->buffer[1] = JPEG_EOI;
            got = 2;
        }
        self->pub.next_input_byte = self->buffer.data();
        self->pub.bytes_in_buffer = got;
        return TRUE;
    }
    static void Skip(j_decompress_ptr cinfo, long count) {
        auto* self = reinterpret_cast<ReaderSource*>(cinfo->src);
        while (count > static_cast<long>(self->pub.bytes_in_buffer)) {
            count -= static_cast<long>(self->pub.bytes_in_buffer);
            Fill(cinfo);
        }
        if (count > 0) {
            self->pub.next_input_byte += count;
            self->pub.bytes_in_buffer -= static_cast<size_t>(count);
        }
    }
    void Attach(j_decompress_ptr cinfo, FileReader& from) {
        reader = &from;
        buffer.resize(kBufferSize);
        pub.init_source = Init;
        pub.fill_input_buffer = Fill;
        pub.skip_input_data = Skip;
        pub.resync_to_restart = jpeg_resync_to_restart;
        pub.term_source = Term;
        cinfo->src = &pub;
    }
};

// Where the compressed bytes come from: a buffer, or a reader.
struct JpegInput {
    std::string_view bytes;
    FileReader* reader = nullptr;
};

struct Decoder {
    jpeg_decompress_struct cinfo{};
    ReaderSource readerSource;
    ErrorManager errors{};
    bool created = false;
    int rowsDelivered = 0;
    // Kept here rather than in RunDecoder's frame, which a jump may leave at any point.
    PictureLayout layout;
    std::vector<uint8_t> dropRow;
    // Four-colour rows as libjpeg gives them, before they become B, G, R in the sink's rows.
    std::vector<uint8_t> cmykRows;
    JSAMPROW cmykRowStarts[kMaxRowBatch]{};
    bool cmyk = false;
    ~Decoder() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

// Pictures whose decoded pixels would pass this are refused before decoding: a damaged or hostile
// header can claim 65500 x 65500.
constexpr uint64_t kMaxPixels = Bitmap::kMaxPixelBytes / 3;
// libjpeg's own buffers (the whole coefficient set of a progressive picture, the picture itself for
// two-pass quantisation).
constexpr long kMaxLibjpegMemory = 1L << 30;

// libjpeg turns three-channel pictures into B, G, R (or quantises them), but four-colour ones
// (CMYK, and YCCK, which it turns into CMYK) only into CMYK, which CmykToBgr converts.
void ChooseOutputColours(Decoder& d, bool paletted) {
    jpeg_decompress_struct* cinfo = &d.cinfo;
    d.cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    if (d.cmyk) {
        // libjpeg quantises three-channel output only: such a picture comes in full colour.
        cinfo->out_color_space = JCS_CMYK;
    } else if (paletted) {
        cinfo->out_color_space = JCS_RGB;
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = kPalettedJpegColours;
        cinfo->two_pass_quantize = TRUE;
        cinfo->dither_mode = JDITHER_FS;
    } else {
        cinfo->out_color_space = JCS_EXT_BGR;
    }
}

// Room for `batch` CMYK rows of `columns` pixels.
JSAMPROW* CmykRows(Decoder& d, int batch, JDIMENSION columns) {
    const size_t rowBytes = static_cast<size_t>(columns) * 4;
    d.cmykRows.resize(kMaxRowBatch * rowBytes);
    for (int i = 0; i < batch; ++i) d.cmykRowStarts[i] = d.cmykRows.data() + i * rowBytes;
    return d.cmykRowStarts;
}

// Ink to light: each colour is what its ink leaves of white, darkened by the black ink. The ink is
// stored inverted (255: none), as Adobe's applications store it; the files that lack Adobe's marker
// (its applications' files stripped of it, other makers' copies of their form) store it so too.
// Past the end of a cut file every sample is the middle value, the empty blocks libjpeg decodes
// there: those pixels take the middle grey of a cut three-channel picture, not the grey that half
// of every ink would make.
void CmykToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION columns, bool dataEnded) {
    constexpr JSAMPLE kEmpty = CENTERJSAMPLE;
    for (JDIMENSION x = 0; x < columns; ++x, cmyk += 4, bgr += 3) {
        if (dataEnded && cmyk[0] == kEmpty && cmyk[1] == kEmpty && cmyk[2] == kEmpty && cmyk[3] == kEmpty) {
            bgr[0] = bgr[1] = bgr[2] = kEmpty;
            continue;
        }
        const int white = cmyk[3];
        bgr[0] = static_cast<uint8_t>((cmyk[2] * white + 127) / 255);
        bgr[1] = static_cast<uint8_t>((cmyk[1] * white + 127) / 255);
        bgr[2] = static_cast<uint8_t>((cmyk[0] * white + 127) / 255);
    }
}

// A three-channel picture stored at full resolution: its planes need only the colour conversion,
// which the sink may do where it has the time.
bool FullResolutionYcc(const jpeg_decompress_struct& cinfo) {
    if (cinfo.jpeg_color_space != JCS_YCbCr || cinfo.num_components != 3) return false;
    for (int i = 0; i < cinfo.num_components; ++i) {
        if (cinfo.comp_info[i].h_samp_factor != 1 || cinfo.comp_info[i].v_samp_factor != 1) return false;
    }
    return true;
}

// The window's rows [firstRow, endRow) as planes, one block row (eight rows) a call. libjpeg writes
// a block's eight rows of each plane at once: into the sink's rows, far apart and out of the cache,
// each write would wait for memory. So it fills a block row that stays in the cache, whose rows are
// then copied on, past the cache, to the worker that reads them.
void ReadPlanes(Decoder& d, const RowWindow& window, PictureRowSink& sink) {
    jpeg_decompress_struct* cinfo = &d.cinfo;
    constexpr int kBlockRows = DCTSIZE;
    const size_t plane = YccPlaneBytes(static_cast<int>(cinfo->output_width)), rowBytes = 3 * plane;
    // From libjpeg's own pool, as its working rows are: freed with the decoder.
    JSAMPARRAY blockRows = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                       static_cast<JDIMENSION>(rowBytes), kBlockRows);
    JSAMPROW rows[3][kBlockRows];
    for (int i = 0; i < kBlockRows; ++i)
        for (int c = 0; c < 3; ++c) rows[c][i] = blockRows[i] + c * plane;
    JSAMPARRAY planes[3] = {rows[0], rows[1], rows[2]};
    while (static_cast<int>(cinfo->output_scanline) < window.endRow) {
        const int y = static_cast<int>(cinfo->output_scanline);
        // The last block row may run past the window and the picture.
        const int wanted = std::min(kBlockRows, window.endRow - y);
        uint8_t* targets[kBlockRows];
        for (int i = 0; i < wanted; ++i) targets[i] = sink.RowTarget(y + i);
        if (jpeg_read_raw_data(cinfo, planes, kBlockRows) == 0) break;
        for (int i = 0; i < wanted; ++i) StreamingCopy(targets[i], rows[0][i], rowBytes);
        sink.RowsDone(y, wanted);
        d.rowsDelivered += wanted;
    }
}

// The window's rows converted by libjpeg, cropped to its columns and from its first row where
// libjpeg can (not for quantised rows, which need every pixel). False when the rows above the
// window could not be skipped.
bool ReadScanlines(Decoder& d, const RowWindow& window, PictureRowSink& sink) {
    jpeg_decompress_struct* cinfo = &d.cinfo;
    const bool quantised = cinfo->quantize_colors;
    JDIMENSION firstColumn = 0, columns = cinfo->output_width;
    if (!quantised) {
        firstColumn = static_cast<JDIMENSION>(window.firstColumn);
        columns = static_cast<JDIMENSION>(window.endColumn - window.firstColumn);
        if (columns < cinfo->output_width)
            jpeg_crop_scanline(cinfo, &firstColumn, &columns);
        else
            firstColumn = 0;
        if (window.firstRow > 0) {
            JDIMENSION skipped = jpeg_skip_scanlines(cinfo, static_cast<JDIMENSION>(window.firstRow));
            if (skipped != static_cast<JDIMENSION>(window.firstRow)) return false;
        }
    }
    sink.SetColumns(static_cast<int>(firstColumn), static_cast<int>(columns));

    JSAMPROW rows[kMaxRowBatch];
    while (static_cast<int>(cinfo->output_scanline) < window.endRow) {
        int y = static_cast<int>(cinfo->output_scanline);
        int batch = std::min(kMaxRowBatch, window.endRow - y);
        bool wanted = y >= window.firstRow;
        for (int i = 0; i < batch; ++i) rows[i] = wanted ? sink.RowTarget(y + i) : nullptr;
        if (!wanted) {
            // Quantised decoding cannot skip: rows above the window are decoded and dropped.
            d.dropRow.resize(cinfo->output_width);
            batch = 1;
            rows[0] = d.dropRow.data();
        }
        JSAMPROW* into = d.cmyk ? CmykRows(d, batch, columns) : rows;
        int got = static_cast<int>(jpeg_read_scanlines(cinfo, into, static_cast<JDIMENSION>(batch)));
        if (got == 0) break;
        if (d.cmyk) {
            for (int i = 0; i < got; ++i) CmykToBgr(into[i], rows[i], columns, d.errors.dataEnded);
        }
        if (wanted) {
            sink.RowsDone(y, got);
            d.rowsDelivered += got;
        }
    }
    return true;
}

bool RunDecoder(Decoder& d, const JpegInput& input, bool paletted, PictureRowSink& sink) {
    jpeg_decompress_struct* cinfo = &d.cinfo;
    cinfo->err = jpeg_std_error(&d.errors.pub);
    d.errors.pub.error_exit = ErrorExit;
    d.errors.pub.output_message = IgnoreMessage;
    d.errors.standardEmit = d.errors.pub.emit_message;
    d.errors.pub.emit_message = EmitMessage;
    if (setjmp(d.errors.jump)) return false;

    jpeg_create_decompress(cinfo);
    d.created = true;
    cinfo->mem->max_memory_to_use = kMaxLibjpegMemory;
    if (input.reader) {
        d.readerSource.Attach(cinfo, *input.reader);
    } else {
        jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(input.bytes.data()),
                     static_cast<unsigned long>(input.bytes.size()));
    }
    // The EXIF block says which way up a photo is.
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);
    if (static_cast<uint64_t>(cinfo->image_width) * cinfo->image_height > kMaxPixels) {
        std::snprintf(d.errors.message, sizeof d.errors.message, "画像が大きすぎます (%u x %u 画素)。",
                      cinfo->image_width, cinfo->image_height);
        return false;
    }
    cinfo->dct_method = JDCT_ISLOW;
    cinfo->do_fancy_upsampling = TRUE;
    ChooseOutputColours(d, paletted);
    const bool quantised = cinfo->quantize_colors;
    // Whether a picture's planes are read is settled with the sink before libjpeg starts.
    const bool mayReadPlanes = !quantised && FullResolutionYcc(*cinfo);
    if (mayReadPlanes)
        jpeg_calc_output_dimensions(cinfo);
    else
        jpeg_start_decompress(cinfo);

    PictureLayout& layout = d.layout;
    layout.width = static_cast<int>(cinfo->output_width);
    layout.height = static_cast<int>(cinfo->output_height);
    for (jpeg_saved_marker_ptr marker = cinfo->marker_list; marker && layout.orientation == 1; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) layout.orientation = ExifOrientation(marker->data, marker->data_length);
    }
    if (quantised) {
        layout.format = Bitmap::Format::Indexed8;
        for (int i = 0; i < cinfo->actual_number_of_colors; ++i) {
            layout.palette.push_back(Rgb{cinfo->colormap[0][i], cinfo->colormap[1][i], cinfo->colormap[2][i]});
        }
    }
    RowWindow window = sink.Begin(layout);
    window.firstRow = std::max(window.firstRow, 0);
    window.endRow = std::min(window.endRow, layout.height);
    window.firstColumn = std::max(window.firstColumn, 0);
    window.endColumn = std::min(window.endColumn, layout.width);
    if (window.Empty()) {
        jpeg_abort_decompress(cinfo);
        return true;
    }
    if (mayReadPlanes) {
        const bool wholeRows = window.firstRow == 0 && window.firstColumn == 0 && window.endColumn == layout.width;
        cinfo->raw_data_out = wholeRows && sink.TakesYccPlanes();
        jpeg_start_decompress(cinfo);
    }
    if (cinfo->raw_data_out) {
        sink.SetColumns(0, layout.width);
        ReadPlanes(d, window, sink);
    } else if (!ReadScanlines(d, window, sink)) {
        return false;
    }
    // The rows below the window are never decoded.
    jpeg_abort_decompress(cinfo);
    return true;
}

JpegResult Decode(const JpegInput& input, bool paletted, PictureRowSink& sink) {
    Decoder decoder;
    JpegResult result;
    bool complete = RunDecoder(decoder, input, paletted, sink);
    result.warnings = decoder.errors.pub.num_warnings;
    if (complete) {
        result.outcome = JpegOutcome::Complete;
        return result;
    }
    result.outcome = decoder.rowsDelivered > 0 ? JpegOutcome::Partial : JpegOutcome::Unreadable;
    result.error = decoder.errors.message;
    return result;
}

}  // namespace

JpegResult DecodeJpeg(std::string_view bytes, bool paletted, PictureRowSink& sink) {
    return Decode({bytes, nullptr}, paletted, sink);
}

JpegResult DecodeJpeg(FileReader& reader, bool paletted, PictureRowSink& sink) {
    return Decode({{}, &reader}, paletted, sink);
}

}  // namespace vek
