/* The freetype modules of the browser build (scripts/build-web.sh names this file in freetype's
 * FT_CONFIG_MODULES_H): the game draws one TrueType font, so only the TrueType driver, the outline renderer,
 * the tables and glyph names it reads, and the auto-hinter (for light hinting) are linked in. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
/* EOF */
