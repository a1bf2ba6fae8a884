/* Included first in every C++ file. The cross compiler's libstdc++ headers were configured for glibc and ask
   for its version macro and its name of the locale type, which musl spells without underscores; getpt is
   glibc's own, given by glibc_abi.c. */
#define __GLIBC_PREREQ(major, minor) 0
#ifdef __cplusplus
typedef struct __locale_struct* __locale_t;
extern "C" int getpt(void);
#endif
