/* The comparison program for "kestrix-cli lookup": reads PARTNO_, TYPE_ and SORTTYPE_ (as
 * "kestrix-cli resource" writes them), puts the rows in type order and answers one query per
 * stdin line with the same passes: exact part number, part-number prefix, type code (prefix, or
 * equal with "," and "." swapped), separator-blind type code. Plain C, no Qt.
 * usage: lookup_plain PARTNO_.txt TYPE_.txt SORTTYPE_.txt < queries */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Loads three line files whose first line is a header, pairs their rows by position into Row
   records, and sorts them by the numeric sort key so every pass below scans in type order. Each
   stdin line is trimmed, stripped of leading marks, and answered by the first row of the first
   pass that finds one: integers go to the part-number passes, anything else to the type-code and
   matchcode passes. The answer echoes the query line with the part number and type found, or NOT
   FOUND. The partNo and type strings point into the loaded file buffers, which stay allocated
   until the program ends. */
typedef struct
{
    char* partNo;
    char* type;
    /* The type code without '-', '/', ' ', '.' and ','; compared with the query reduced to letters
       and digits. */
    char* matchcode;
    long sortKey;
    /* Position in the input files, the tie-breaker for rows with equal sort keys. */
    size_t order;
} Row;

/* Reads the whole file into one buffer and splits it in place, so each returned pointer is a line
   inside that buffer. A file that cannot be opened or fully read ends the program with status 2. */
static char** readLines(const char* path, size_t* count)
{
    FILE* f = fopen(path, "rb");
    if (!f) {
        perror(path);
        exit(2);
    }
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    char* text = malloc((size_t)size + 1);
    if (fread(text, 1, (size_t)size, f) != (size_t)size) {
        exit(2);
    }
    fclose(f);
    text[size] = 0;
    char* p = text;
    /* A leading UTF-8 byte-order mark is skipped so it does not become part of the header line. */
    if ((unsigned char)p[0] == 0xEF && (unsigned char)p[1] == 0xBB && (unsigned char)p[2] == 0xBF)
        p += 3;
    size_t capacity = 1024, n = 0;
    char** lines = malloc(capacity * sizeof(char*));
    while (*p) {
        char* end = strpbrk(p, "\r\n");
        if (n == capacity) {
            capacity *= 2;
            lines = realloc(lines, capacity * sizeof(char*));
        }
        lines[n++] = p;
        if (!end)
            break;
        /* CRLF counts as one break, a lone CR or LF as one; a final break adds no empty line,
           because the loop stops at the terminator, but empty lines in between are kept. */
        char* next = end + (end[0] == '\r' && end[1] == '\n' ? 2 : 1);
        *end = 0;
        p = next;
    }
    *count = n;
    return lines;
}

/* The caller owns the result. Example: "AB-12 3.4" becomes "AB1234". */
static char* matchcodeOf(const char* s)
{
    char* out = malloc(strlen(s) + 1);
    char* o = out;
    for (; *s; ++s)
        if (!strchr("-/ .,", *s))
            *o++ = *s;
    *o = 0;
    return out;
}

static int compareRows(const void* a, const void* b)
{
    const Row* x = a;
    const Row* y = b;
    if (x->sortKey != y->sortKey)
        return x->sortKey < y->sortKey ? -1 : 1;
    /* qsort is not stable, so equal keys fall back to file order to keep the first match of every
       pass the same from run to run. */
    return x->order < y->order ? -1 : (x->order > y->order);
}

static int isInteger(const char* s)
{
    if (*s == '+' || *s == '-')
        ++s;
    /* One optional sign, then 1 to 10 digits: "+" alone or an 11-digit number is not an integer
       and goes to the type-code passes. */
    if (!*s || strlen(s) > 10)
        return 0;
    for (; *s; ++s)
        if (!isdigit((unsigned char)*s))
            return 0;
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: lookup_plain PARTNO_ TYPE_ SORTTYPE_ < queries\n");
        return 2;
    }
    size_t np, nt, ns;
    char** partNos = readLines(argv[1], &np);
    char** types = readLines(argv[2], &nt);
    char** sorts = readLines(argv[3], &ns);
    size_t n = np < nt ? np : nt;
    /* Rows are paired by index, so only as many rows as the shortest file has are used, and the
       first line of each file is skipped as the header. */
    n = (n < ns ? n : ns) - 1; /* header lines */
    Row* rows = malloc(n * sizeof(Row));
    for (size_t i = 0; i < n; ++i) {
        rows[i].partNo = partNos[i + 1];
        rows[i].type = types[i + 1];
        rows[i].matchcode = matchcodeOf(types[i + 1]);
        rows[i].sortKey = strtol(sorts[i + 1], NULL, 10);
        rows[i].order = i;
    }
    qsort(rows, n, sizeof(Row), compareRows);

    char line[65536];
    char q[65536], v[65536], a[65536];
    /* fgets reads at most 65535 characters at a time, so a longer line is answered as several
       queries. */
    while (fgets(line, sizeof line, stdin)) {
        size_t len = strlen(line);
        while (len && (line[len - 1] == '\n' || line[len - 1] == '\r'))
            line[--len] = 0;
        char* s = line;
        while (*s && (unsigned char)*s <= ' ')
            ++s;
        size_t l = strlen(s);
        while (l && (unsigned char)s[l - 1] <= ' ')
            --l;
        memcpy(q, s, l);
        q[l] = 0;
        char* t = q;
        /* One apostrophe, then one minus, then one double quote are dropped, in that order:
           "'-123" becomes "123", but "-'123" keeps its apostrophe. */
        if (*t == '\'')
            ++t;
        if (*t == '-')
            ++t;
        if (*t == '"')
            ++t;
        const Row* found = NULL;
        if (*t && isInteger(t)) {
            size_t tl = strlen(t);
            /* Exact part number over all rows first; the prefix loop only runs when that found
               nothing. */
            for (size_t i = 0; i < n && !found; ++i)
                if (strcmp(rows[i].partNo, t) == 0)
                    found = &rows[i];
            for (size_t i = 0; i < n && !found; ++i)
                if (strncmp(rows[i].partNo, t, tl) == 0)
                    found = &rows[i];
        } else if (*t) {
            size_t tl = strlen(t);
            int hasV = 0;
            char* o = a;
            /* Runs to tl inclusive so v also gets the terminator; t is upper-cased in place and a
               keeps only letters and digits. */
            for (size_t i = 0; i <= tl; ++i) {
                t[i] = (char)toupper((unsigned char)t[i]);
                v[i] = t[i];
                if (isalnum((unsigned char)t[i]))
                    *o++ = t[i];
            }
            *o = 0;
            /* Only one direction is swapped: if the query holds a '.', dots become commas and
               commas stay; otherwise commas become dots. Example: "1,5A" gives v "1.5A". */
            if (strchr(t, '.') || strchr(t, ',')) {
                char from = strchr(t, '.') ? '.' : ',', to = from == '.' ? ',' : '.';
                for (char* c = v; *c; ++c)
                    if (*c == from)
                        *c = to;
                hasV = 1;
            }
            /* A nonempty type code matches when it starts with the upper-cased query, or equals
               its swapped form when there is one. */
            for (size_t i = 0; i < n && !found; ++i)
                if (rows[i].type[0] &&
                    (strncmp(rows[i].type, t, tl) == 0 || (hasV && strcmp(rows[i].type, v) == 0)))
                    found = &rows[i];
            /* Last resort: a row's matchcode must equal the query's letters and digits exactly; a
               query with neither skips this pass. */
            for (size_t i = 0; i < n && !found && a[0]; ++i)
                if (strcmp(rows[i].matchcode, a) == 0)
                    found = &rows[i];
        }
        if (found)
            printf("%s\t%s\t%s\n", line, found->partNo, found->type);
        else
            printf("%s\tNOT FOUND\n", line);
    }
    return 0;
}
