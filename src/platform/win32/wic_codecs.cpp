/*
 * Lists the picture formats that the Windows Imaging Component can decode, and decodes the first
 * frame of a file in strips handed to a sink. Both public methods open a COM scope and make a
 * factory of their own, so calls share no state here. Decoding first announces size and
 * orientation to the sink; a sink that accepts then gets BGRA rows from top to bottom. The result
 * tells a missing decoder, an unreadable file and a broken picture apart.
 */
#include "platform/win32/wic_codecs.h"

#include <windows.h>
// after <windows.h>, which it needs
#include <propidl.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>

#include "base/ansi_text.h"
#include "platform/win32/wide_text.h"

namespace vek::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// Rows asked of the decoder at once: the 32-bit strip is all we hold beside the picture.
constexpr UINT kStripRows = 64;

// COM for the calls of one scope, on a thread that may or may not have it already.
class ComScope {
public:
    // A thread that already has COM in this model gets S_FALSE, which counts as success and still
    // needs its CoUninitialize. RPC_E_CHANGED_MODE is a failure that took no reference, so the
    // destructor gives none back.
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    // A thread that runs COM in the other model can still make the factory.
    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

ComPtr<IWICImagingFactory> MakeFactory() {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.GetAddressOf())))) {
        return nullptr;
    }
    return factory;
}

// A text that WIC hands out by asking for its length first.
template <typename Getter>
std::wstring WicText(Getter get) {
    // The length WIC reports includes the terminating zero: for ".png" it is 5, and the last
    // resize cuts the text back to 4.
    UINT length = 0;
    if (FAILED(get(0, nullptr, &length)) || length == 0) return {};
    std::wstring text(length, L'\0');
    if (FAILED(get(length, text.data(), &length))) return {};
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// ".png,.PNG" as Windows lists them; Wine separates them with semicolons.
std::vector<std::string> SplitExtensions(const std::wstring& list) {
    std::vector<std::string> extensions;
    size_t start = 0;
    while (start < list.size()) {
        // With no separator left, npos becomes the list's size and the loop ends after this piece.
        // ".jpg,.JPG" gives the pieces 0 to 4 and 5 to 9, both upper-cased to ".JPG" and kept
        // once.
        size_t end = std::min(list.find_first_of(L",;", start), list.size());
        std::string extension;
        if (end > start && WideToAnsi(list.substr(start, end - start), extension) && extension[0] == '.') {
            extension = UpperAnsi(extension, GetACP());
            if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
                extensions.push_back(extension);
        }
        start = end + 1;
    }
    return extensions;
}

// The EXIF orientation of the frame, where its container keeps one; 1 elsewhere.
int FrameOrientation(IWICBitmapFrameDecode& frame) {
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(frame.GetMetadataQueryReader(&reader))) return 1;
    // JPEG keeps the tag in its APP1 block, TIFF in its top directory; the last name is the
    // system's own property. A value of another type or outside 1 to 8 moves on to the next query.
    for (const wchar_t* query : {L"/app1/ifd/{ushort=274}", L"/ifd/{ushort=274}", L"System.Photo.Orientation"}) {
        PROPVARIANT value;
        PropVariantInit(&value);
        int orientation = 0;
        if (SUCCEEDED(reader->GetMetadataByName(query, &value)) && value.vt == VT_UI2) orientation = value.uiVal;
        PropVariantClear(&value);
        if (orientation >= 1 && orientation <= 8) return orientation;
    }
    return 1;
}

bool FileProblem(HRESULT result) {
    for (DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}) {
        if (result == HRESULT_FROM_WIN32(error)) return true;
    }
    return false;
}

}  // namespace

std::vector<SystemFormat> WicCodecs::Formats() {
    // Declared first so that it is destroyed last: the COM pointers below must be released before
    // CoUninitialize runs.
    ComScope com;
    if (!com.Usable()) return {};
    ComPtr<IWICImagingFactory> factory = MakeFactory();
    ComPtr<IEnumUnknown> decoders;
    if (!factory || FAILED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault, &decoders)))
        return {};
    std::vector<SystemFormat> formats;
    ComPtr<IUnknown> item;
    ULONG fetched = 0;
    while (decoders->Next(1, item.ReleaseAndGetAddressOf(), &fetched) == S_OK && fetched == 1) {
        ComPtr<IWICBitmapDecoderInfo> info;
        if (FAILED(item.As(&info))) continue;
        SystemFormat format;
        format.name = WideToUtf8(WicText([&](UINT n, WCHAR* t, UINT* l) { return info->GetFriendlyName(n, t, l); }));
        format.extensions =
            SplitExtensions(WicText([&](UINT n, WCHAR* t, UINT* l) { return info->GetFileExtensions(n, t, l); }));
        // A decoder without a single usable extension is left out.
        if (!format.extensions.empty()) formats.push_back(std::move(format));
    }
    return formats;
}

SystemDecodeResult WicCodecs::Decode(const std::string& path, SystemPictureSink& sink) {
    ComScope com;
    if (!com.Usable()) return SystemDecodeResult::NoDecoder;
    ComPtr<IWICImagingFactory> factory = MakeFactory();
    if (!factory) return SystemDecodeResult::NoDecoder;
    ComPtr<IWICBitmapDecoder> decoder;
    HRESULT opened = factory->CreateDecoderFromFilename(AnsiToWide(path).c_str(), nullptr, GENERIC_READ,
                                                        WICDecodeMetadataCacheOnDemand, &decoder);
    if (opened == WINCODEC_ERR_COMPONENTNOTFOUND) return SystemDecodeResult::NoDecoder;
    if (FileProblem(opened)) return SystemDecodeResult::Unreadable;
    if (FAILED(opened)) return SystemDecodeResult::Broken;

    // The first frame of an animation or of a file of several pages.
    ComPtr<IWICBitmapFrameDecode> frame;
    // The width limit keeps a row of 4 bytes a pixel within a signed 32-bit number: 536870911 * 4
    // = 2147483644.
    UINT width = 0, height = 0;
    if (FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > INT32_MAX / 4 || height > INT32_MAX) {
        return SystemDecodeResult::Broken;
    }
    // The size is the stored one, not turned by the orientation; a refusal ends here, before the
    // converter is made.
    if (!sink.Begin(static_cast<int>(width), static_cast<int>(height), FrameOrientation(*frame.Get())))
        return SystemDecodeResult::Refused;

    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return SystemDecodeResult::Broken;
    }
    const UINT stride = width * 4;
    std::vector<uint8_t> strip(static_cast<size_t>(stride) * std::min(height, kStripRows));
    // The last strip may be shorter: a height of 150 gives strips at 0, 64 and 128 with 64, 64 and
    // 22 rows. A failure midway returns Broken although the sink already has the earlier rows.
    for (UINT y = 0; y < height; y += kStripRows) {
        const UINT rows = std::min(kStripRows, height - y);
        WICRect part{0, static_cast<INT>(y), static_cast<INT>(width), static_cast<INT>(rows)};
        if (FAILED(converter->CopyPixels(&part, stride, stride * rows, strip.data())))
            return SystemDecodeResult::Broken;
        // The next pass overwrites the strip, so the sink must use or copy the rows during this
        // call.
        sink.Rows(static_cast<int>(y), static_cast<int>(rows), strip.data(), stride);
    }
    return SystemDecodeResult::Decoded;
}

}  // namespace vek::win32
