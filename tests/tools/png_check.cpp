// Checks that a screenshot shows a drawn game, not a blank screen: enough distinct colours over
// the whole picture, and UI text (near-white pixels with dark outline pixels next to them) in
// the top band where the game's header and balances sit.
//   png_check FILE   -> exit 0 when it looks drawn, 1 with the reason otherwise
#include <cstdio>
#include <set>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_check FILE\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 1;
    }
    std::set<unsigned> colours;
    long textPixels = 0;
    const int band = h / 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + 3 * (y * w + x);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            if (y < band && x + 3 < w && p[0] > 235 && p[1] > 235 && p[2] > 235) {
                const unsigned char* q = p + 9;  // three pixels to the right
                if (q[0] < 90 && q[1] < 90 && q[2] < 110) ++textPixels;
            }
        }
    stbi_image_free(px);
    std::printf("%s: %dx%d, %zu distinct colours, %ld outlined text pixels in the top band\n", argv[1], w, h,
                colours.size(), textPixels);
    if (colours.size() < 200) {
        std::fprintf(stderr, "too few colours: the picture looks blank\n");
        return 1;
    }
    if (textPixels < 20) {
        std::fprintf(stderr, "no outlined UI text in the top band: the UI is missing\n");
        return 1;
    }
    return 0;
}
