/* The floor of a search: the least FreeType work one candidate font file needs. Walks a folder
 * tree and, for every ".TTF", ".OTF", ".TTC" or ".PFM" file, opens it with FreeType, sets a
 * 100-pixel size, renders one glyph and closes it. Whole-process timings of glyphscope-cli
 * identify are set against this program's over the same tree.
 * usage: freetype_floor DIR [CHARACTER-CODE] */
#define _XOPEN_SOURCE 700
#include <ft2build.h>
#include FT_FREETYPE_H
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

static FT_Library library;
static unsigned long code = 'R';
static long files, rendered;

/* A regular file, or a link to one (folder links are not followed, as in a search). */
static int isFile(const char* path, int type) {
    struct stat target;
    return type == FTW_F || (type == FTW_SL && stat(path, &target) == 0 && S_ISREG(target.st_mode));
}

static int visit(const char* path, const struct stat* info, int type, struct FTW* walk) {
    (void)info, (void)walk;
    const char* dot = strrchr(path, '.');
    if (!isFile(path, type) || !dot ||
        (strcasecmp(dot, ".ttf") && strcasecmp(dot, ".otf") && strcasecmp(dot, ".ttc") &&
         strcasecmp(dot, ".pfm")))
        return 0;
    ++files;
    FT_Face face;
    if (FT_New_Face(library, path, 0, &face) != 0)
        return 0;
    if (FT_Set_Pixel_Sizes(face, 0, 100) == 0 && FT_Load_Char(face, code, FT_LOAD_RENDER) == 0)
        ++rendered;
    FT_Done_Face(face);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        fputs("usage: freetype_floor DIR [CHARACTER-CODE]\n", stderr);
        return 2;
    }
    if (argc == 3)
        code = strtoul(argv[2], NULL, 0);
    if (FT_Init_FreeType(&library) != 0)
        return 1;
    nftw(argv[1], visit, 32, FTW_PHYS);
    FT_Done_FreeType(library);
    printf("%ld font files, %ld rendered\n", files, rendered);
    return 0;
}
