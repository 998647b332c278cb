// The GL entry points the renderer and the benchmarks use, counted (see GLCallCount.h).
// glFinish is not among them: waiting for the frame is the benchmark's, not the engine's.

#include "GLCallCount.h"

#include <GLES/gl.h>
#include <dlfcn.h>

// Both counters are shared by the whole program and grow until reset() is called. A benchmark
// therefore resets them just before the frames it wants to measure and reads them before anything
// else draws: 3,000 calls over 10 frames give 300 a frame. They are plain integers without
// locking, so the totals are exact only while GL calls come from one thread at a time.
std::uint64_t GLCallCount::calls = 0;
// A subset of calls, not a separate tally, since count() raises calls first and draws only when
// told so: glClear, glBindTexture and glDrawElements in a row give calls 3 and draws 1.
std::uint64_t GLCallCount::draws = 0;

// Defines a function with the GL name and C linkage, so the program's own calls bind to it.
// RTLD_NEXT asks for the next definition after this one in the search order, the library's; an
// ordinary call by name would come back here and recurse without end. The static pointer is looked
// up on the first call and kept. Parameters and arguments come with their own parentheses, which
// hide their commas from the preprocessor and let them be pasted as they stand: for glEnable the
// last line becomes library(cap).
#define COUNTED(name, isDraw, parameters, arguments)                                                                   \
    extern "C" GL_API void GL_APIENTRY name parameters                                                                 \
    {                                                                                                                  \
        typedef void(GL_APIENTRY * Library) parameters;                                                                \
        static const Library library = reinterpret_cast<Library>(dlsym(RTLD_NEXT, #name));                             \
        GLCallCount::count(isDraw);                                                                                    \
        library arguments;                                                                                             \
    }

// Only glDrawArrays and glDrawElements pass true. Each parameter list has to agree with the
// declaration in GLES/gl.h, as two C functions of one name cannot differ in their parameters. An
// entry point absent from this list goes straight to the library and is not counted, so a renderer
// that starts using a new one needs a line here. The macro fits only functions that return
// nothing; glGetIntegerv qualifies because it answers through its pointer.
COUNTED(glActiveTexture, false, (GLenum texture), (texture))
COUNTED(glAlphaFunc, false, (GLenum func, GLfloat ref), (func, ref))
COUNTED(glBindBuffer, false, (GLenum target, GLuint buffer), (target, buffer))
COUNTED(glBindTexture, false, (GLenum target, GLuint texture), (target, texture))
COUNTED(glBlendFunc, false, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
COUNTED(glBufferData, false, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
        (target, size, data, usage))
COUNTED(glClear, false, (GLbitfield mask), (mask))
COUNTED(glClearColorx, false, (GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha), (red, green, blue, alpha))
COUNTED(glClientActiveTexture, false, (GLenum texture), (texture))
COUNTED(glColor4f, false, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
COUNTED(glColor4ub, false, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha), (red, green, blue, alpha))
COUNTED(glColorPointer, false, (GLint size, GLenum type, GLsizei stride, const void* pointer),
        (size, type, stride, pointer))
COUNTED(glDeleteBuffers, false, (GLsizei n, const GLuint* buffers), (n, buffers))
COUNTED(glDeleteTextures, false, (GLsizei n, const GLuint* textures), (n, textures))
COUNTED(glDepthFunc, false, (GLenum func), (func))
COUNTED(glDepthMask, false, (GLboolean flag), (flag))
COUNTED(glDisable, false, (GLenum cap), (cap))
COUNTED(glDisableClientState, false, (GLenum array), (array))
COUNTED(glDrawArrays, true, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
COUNTED(glDrawElements, true, (GLenum mode, GLsizei count, GLenum type, const void* indices),
        (mode, count, type, indices))
COUNTED(glEnable, false, (GLenum cap), (cap))
COUNTED(glEnableClientState, false, (GLenum array), (array))
COUNTED(glFrontFace, false, (GLenum mode), (mode))
COUNTED(glFrustumx, false, (GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f), (l, r, b, t, n, f))
COUNTED(glGenBuffers, false, (GLsizei n, GLuint* buffers), (n, buffers))
COUNTED(glGenTextures, false, (GLsizei n, GLuint* textures), (n, textures))
COUNTED(glGetIntegerv, false, (GLenum pname, GLint* data), (pname, data))
COUNTED(glLightx, false, (GLenum light, GLenum pname, GLfixed param), (light, pname, param))
COUNTED(glLightxv, false, (GLenum light, GLenum pname, const GLfixed* params), (light, pname, params))
COUNTED(glLoadIdentity, false, (), ())
COUNTED(glMaterialx, false, (GLenum face, GLenum pname, GLfixed param), (face, pname, param))
COUNTED(glMaterialxv, false, (GLenum face, GLenum pname, const GLfixed* param), (face, pname, param))
COUNTED(glMatrixMode, false, (GLenum mode), (mode))
COUNTED(glMultMatrixx, false, (const GLfixed* m), (m))
COUNTED(glNormalPointer, false, (GLenum type, GLsizei stride, const void* pointer), (type, stride, pointer))
COUNTED(glOrthox, false, (GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f), (l, r, b, t, n, f))
COUNTED(glPixelStorei, false, (GLenum pname, GLint param), (pname, param))
COUNTED(glPopMatrix, false, (), ())
COUNTED(glPushMatrix, false, (), ())
COUNTED(glScissor, false, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
COUNTED(glStencilMask, false, (GLuint mask), (mask))
COUNTED(glTexCoordPointer, false, (GLint size, GLenum type, GLsizei stride, const void* pointer),
        (size, type, stride, pointer))
COUNTED(glTexEnvi, false, (GLenum target, GLenum pname, GLint param), (target, pname, param))
COUNTED(glTexImage2D, false,
        (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,
         GLenum type, const void* pixels),
        (target, level, internalformat, width, height, border, format, type, pixels))
COUNTED(glTexParameteri, false, (GLenum target, GLenum pname, GLint param), (target, pname, param))
COUNTED(glTranslatex, false, (GLfixed x, GLfixed y, GLfixed z), (x, y, z))
COUNTED(glVertexPointer, false, (GLint size, GLenum type, GLsizei stride, const void* pointer),
        (size, type, stride, pointer))
COUNTED(glViewport, false, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
