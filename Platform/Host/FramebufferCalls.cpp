/*
 * Looks up the framebuffer entry points by name through SDL and stores them as typed pointers, so
 * callers can test once and then call them like ordinary functions. Nothing may be called through
 * the struct until load has returned true.
 */
#include "FramebufferCalls.h"

#include <SDL2/SDL.h>

bool FramebufferCalls::load()
{
    // SDL returns an untyped pointer, so each cast must match the signature of the function named
    // in the string.
    genFramebuffers = PFNGLGENFRAMEBUFFERSOESPROC(SDL_GL_GetProcAddress("glGenFramebuffersOES"));
    deleteFramebuffers = PFNGLDELETEFRAMEBUFFERSOESPROC(SDL_GL_GetProcAddress("glDeleteFramebuffersOES"));
    bindFramebuffer = PFNGLBINDFRAMEBUFFEROESPROC(SDL_GL_GetProcAddress("glBindFramebufferOES"));
    framebufferTexture2D = PFNGLFRAMEBUFFERTEXTURE2DOESPROC(SDL_GL_GetProcAddress("glFramebufferTexture2DOES"));
    genRenderbuffers = PFNGLGENRENDERBUFFERSOESPROC(SDL_GL_GetProcAddress("glGenRenderbuffersOES"));
    deleteRenderbuffers = PFNGLDELETERENDERBUFFERSOESPROC(SDL_GL_GetProcAddress("glDeleteRenderbuffersOES"));
    bindRenderbuffer = PFNGLBINDRENDERBUFFEROESPROC(SDL_GL_GetProcAddress("glBindRenderbufferOES"));
    renderbufferStorage = PFNGLRENDERBUFFERSTORAGEOESPROC(SDL_GL_GetProcAddress("glRenderbufferStorageOES"));
    framebufferRenderbuffer =
        PFNGLFRAMEBUFFERRENDERBUFFEROESPROC(SDL_GL_GetProcAddress("glFramebufferRenderbufferOES"));
    checkFramebufferStatus = PFNGLCHECKFRAMEBUFFERSTATUSOESPROC(SDL_GL_GetProcAddress("glCheckFramebufferStatusOES"));
    // A single null pointer makes the whole load fail, though the pointers that were found stay
    // stored.
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D && genRenderbuffers &&
           deleteRenderbuffers && bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer &&
           checkFramebufferStatus;
}
